#pragma once

#include "outside/hostobject/HostObject.h"
#include "outside/excelhost/Worksheet.h"
#include "outside/excelhost/Xml.h"

// A frame on a sheet (text box or picture): its place and size in points,
// kept in the frame's own attributes.
class CFrameObject : public CHostObject {
public:
    CFrameObject(CComPtr<CWorksheet> sheet, CXmlNode frame) : m_sheet(std::move(sheet)), m_frame(std::move(frame)) {}

    CVariant Left() { return Length("svg:x"); }
    CVariant Top() { return Length("svg:y"); }
    CVariant Width() { return Length("svg:width"); }
    CVariant Height() { return Length("svg:height"); }
    void SetLeft(const CVariant& v) { SetLength("svg:x", "Left", false, v); }
    void SetTop(const CVariant& v) { SetLength("svg:y", "Top", false, v); }
    void SetWidth(const CVariant& v) { SetLength("svg:width", "Width", true, v); }
    void SetHeight(const CVariant& v) { SetLength("svg:height", "Height", true, v); }
    CVariant Delete(const CDispArgs& args);

protected:
    CVariant Length(const char* attribute);
    // A size (width, height) is never negative; the member names the failure.
    void SetLength(const char* attribute, const char* member, bool size, const CVariant& value);

    CComPtr<CWorksheet> m_sheet;
    CXmlNode m_frame;
};

class CTextBox : public CFrameObject {
public:
    static constexpr const char* kContent = "draw:text-box";
    static constexpr const char* kCollection = "TextBoxes";
    using CFrameObject::CFrameObject;
    CVariant Text();
    void SetText(const CVariant& value);

protected:
    const CDispatchMap& GetDispatchMap() const override;
};

// Index from 1 of one of a sheet's count frames; the host's error when out of range.
long FrameIndex(const CVariant& index, size_t count, const char* collection);

// A sheet's frames of one kind, as a collection.
template <class Shape>
class CFrames : public CHostObject {
public:
    explicit CFrames(CComPtr<CWorksheet> sheet) : m_sheet(std::move(sheet)) {}
    // The sheet's frame of that index, from 1.
    static CVariant Item(const CComPtr<CWorksheet>& sheet, const CVariant& index) {
        auto frames = sheet->Frames(Shape::kContent);
        CXmlNode& frame = frames[FrameIndex(index, frames.size(), Shape::kCollection) - 1];
        return NewHostObject<Shape>(sheet.Copy(), std::move(frame))->AsVariant();
    }

    CVariant Count() { return CVariant(static_cast<long>(m_sheet->Frames(Shape::kContent).size())); }
    CVariant ItemMember(const CDispArgs& args) { return Item(m_sheet, args[0]); }

protected:
    CComPtr<CWorksheet> m_sheet;
};

class CTextBoxes : public CFrames<CTextBox> {
public:
    using CFrames::CFrames;

protected:
    const CDispatchMap& GetDispatchMap() const override;
};

class CPicture : public CFrameObject {
public:
    static constexpr const char* kContent = "draw:image";
    static constexpr const char* kCollection = "Pictures";
    using CFrameObject::CFrameObject;
    CVariant Border();

protected:
    const CDispatchMap& GetDispatchMap() const override;
};

// A picture's border: whether its frame's graphic style draws a line.
class CBorder : public CHostObject {
public:
    CBorder(CComPtr<CWorksheet> sheet, CXmlNode frame) : m_sheet(std::move(sheet)), m_frame(std::move(frame)) {}
    CVariant LineStyle();
    void SetLineStyle(const CVariant& value);

protected:
    const CDispatchMap& GetDispatchMap() const override;

private:
    CComPtr<CWorksheet> m_sheet;
    CXmlNode m_frame;
};

class CPictures : public CFrames<CPicture> {
public:
    using CFrames::CFrames;
    // Filename, Converter: the picture embedded at the sheet's active cell,
    // in its natural size.
    CVariant Insert(const CDispArgs& args);

protected:
    const CDispatchMap& GetDispatchMap() const override;
};
