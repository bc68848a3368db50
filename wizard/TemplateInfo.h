#pragma once

#include <string>
#include "framework/Object.h"
#include "shared/PrivProfile.h"

// [Order Info] of a template's information file.
class COrderInfo : public CObject {
public:
    std::string GetCompany();
    std::string GetText();

    CTmPrivProfile m_profile;
};

// [Comments and Tips] of a template's information file.
class CCommentsInfo : public CObject {
public:
    std::string GetText();
    std::string GetTitle();
    std::string GetGraphic();

    CTmPrivProfile m_profile;
};

// The information file beside a template (name.tmi): which extra panels the
// wizard offers for it.
class CTemplateInfo : public CObject {
public:
    // 1 when the template and its information file were found; on 0 the
    // getters give their defaults, whatever an earlier Open found.
    int Open(const std::string& templatePath);
    void SetMissingFileHandler(TmMissingFileHandler handler, DWORD data);

    std::string GetBorder();
    std::string GetBorderDefault();
    int GetCalculator();
    int GetOrderInfo(COrderInfo& out);
    int GetComments(CCommentsInfo& out);

    const std::string& GetTemplateName() const { return m_templateName; }
    const std::string& GetTemplatePath() const { return m_templatePath; }
    const std::string& GetInfoPath() const { return m_infoPath; }

private:
    void Close();
    // False when the file is missing and the handler (if any) gives up.
    bool Available(std::string& path);

    std::string m_templateName;
    std::string m_templatePath;
    std::string m_infoPath;
    TmMissingFileHandler m_handler = nullptr;
    DWORD m_handlerData = 0;
    CTmPrivProfile m_profile{std::string(), 0};
};
