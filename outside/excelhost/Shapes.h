#pragma once

#include "outside/excelhost/HostObject.h"
#include "outside/excelhost/Worksheet.h"
#include "outside/excelhost/Xml.h"

// A frame on a sheet (text box or picture): its place and size in points,
// kept in the frame's own attributes.
class CFrameObject : public CHostObject {
public:
    CFrameObject(CRef<CWorksheet> sheet, CXmlNode frame) : m_sheet(std::move(sheet)), m_frame(std::move(frame)) {}

    CVariant Left() { return Length("svg:x"); }
    CVariant Top() { return Length("svg:y"); }
    CVariant Width() { return Length("svg:width"); }
    CVariant Height() { return Length("svg:height"); }
    void SetLeft(const CVariant& v) { SetLength("svg:x", v); }
    void SetTop(const CVariant& v) { SetLength("svg:y", v); }
    void SetWidth(const CVariant& v) { SetLength("svg:width", v); }
    void SetHeight(const CVariant& v) { SetLength("svg:height", v); }
    CVariant Delete(const CDispArgs& args);

protected:
    CVariant Length(const char* attribute);
    void SetLength(const char* attribute, const CVariant& value);

    CRef<CWorksheet> m_sheet;
    CXmlNode m_frame;
};

class CTextBox : public CFrameObject {
public:
    using CFrameObject::CFrameObject;
    CVariant Text();
    void SetText(const CVariant& value);

protected:
    const CDispatchMap& GetDispatchMap() const override;
};

class CTextBoxes : public CHostObject {
public:
    explicit CTextBoxes(CRef<CWorksheet> sheet) : m_sheet(std::move(sheet)) {}
    // The sheet's text box of that index, from 1.
    static CVariant Item(const CRef<CWorksheet>& sheet, const CVariant& index);

    CVariant Count();
    CVariant ItemMember(const CDispArgs& args) { return Item(m_sheet, args[0]); }

protected:
    const CDispatchMap& GetDispatchMap() const override;

private:
    CRef<CWorksheet> m_sheet;
};

class CPicture : public CFrameObject {
public:
    using CFrameObject::CFrameObject;
    CVariant Border();

protected:
    const CDispatchMap& GetDispatchMap() const override;
};

// A picture's border: whether its frame's graphic style draws a line.
class CBorder : public CHostObject {
public:
    CBorder(CRef<CWorksheet> sheet, CXmlNode frame) : m_sheet(std::move(sheet)), m_frame(std::move(frame)) {}
    CVariant LineStyle();
    void SetLineStyle(const CVariant& value);

protected:
    const CDispatchMap& GetDispatchMap() const override;

private:
    CRef<CWorksheet> m_sheet;
    CXmlNode m_frame;
};

class CPictures : public CHostObject {
public:
    explicit CPictures(CRef<CWorksheet> sheet) : m_sheet(std::move(sheet)) {}
    static CVariant Item(const CRef<CWorksheet>& sheet, const CVariant& index);

    // Filename, Converter: the picture embedded at the sheet's top left,
    // in its natural size.
    CVariant Insert(const CDispArgs& args);
    CVariant Count();
    CVariant ItemMember(const CDispArgs& args) { return Item(m_sheet, args[0]); }

protected:
    const CDispatchMap& GetDispatchMap() const override;

private:
    CRef<CWorksheet> m_sheet;
};
