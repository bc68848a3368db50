/*
 * Finds the information file that belongs to a template and reads its settings. Open takes the
 * pack and category from the template's header, builds the .tmi path from them and the template's
 * name, and points m_profile at it; the getters then read from there. After Close or a failed Open
 * the profile has no file, and the getters return empty strings or 0.
 */
#include "wizard/TemplateInfo.h"

#include <windows.h>
#include <fstream>
#include <vector>
#include "shared/CompanyKey.h"
#include "shared/InstallData.h"

namespace {

std::string Read(CTmPrivProfile& profile, const char* section, const char* key) {
    std::string value;
    if (!profile.GetFile().empty()) profile.GetString(section, key, "", value);
    return value;
}

bool Exists(const std::string& path) {
    return !path.empty() && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The template's header: its first 256 bytes as text, in pieces between
// commas and line ends.
std::vector<std::string> HeaderFields(const std::string& path) {
    // The extra byte stays zero and ends the text; a file that cannot be opened leaves all zeros
    // and so gives no fields.
    char header[257] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(header, 256);
    std::vector<std::string> fields;
    std::string field;
    for (const char* c = header; *c; ++c) {
        if (*c == ',' || *c == '\r' || *c == '\n') {
            // Empty pieces are skipped and do not count in the positions: "A,,B" gives two fields,
            // with B the second.
            if (!field.empty()) fields.push_back(field);
            field.clear();
        } else {
            field += *c;
        }
    }
    if (!field.empty()) fields.push_back(field);
    return fields;
}

}  // namespace

std::string COrderInfo::GetCompany() { return Read(m_profile, "Order Info", "Company"); }

std::string COrderInfo::GetText() { return Read(m_profile, "Order Info", "Text"); }

std::string CCommentsInfo::GetText() { return Read(m_profile, "Comments and Tips", "Text"); }

std::string CCommentsInfo::GetTitle() { return Read(m_profile, "Comments and Tips", "Title"); }

std::string CCommentsInfo::GetGraphic() { return Read(m_profile, "Comments and Tips", "Graphic"); }

void CTemplateInfo::SetMissingFileHandler(TmMissingFileHandler handler, DWORD data) {
    m_handler = handler;
    m_handlerData = data;
}

bool CTemplateInfo::Available(std::string& path) {
    // The handler gets the path itself and may change it; nonzero means test again, zero gives up.
    // Without a handler a missing file fails at once.
    while (!Exists(path)) {
        if (!m_handler || !m_handler(m_handlerData, &path, 1)) return false;
    }
    return true;
}

int CTemplateInfo::Open(const std::string& templatePath) {
    Close();
    std::string path = templatePath;
    if (!Available(path)) return 0;

    // Taken from path, not templatePath, as the handler may have changed it. Only the last
    // extension is cut: "Letter.x.tpl" gives "Letter.x".
    const size_t slash = path.find_last_of("\\/:");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    name = name.substr(0, name.find_last_of('.'));

    // Without the pack the information file could only be guessed at.
    const auto header = HeaderFields(path);
    if (header.size() < 3) return 0;
    const std::string& pack = header[1];
    const std::string category = header.size() >= 4 ? header[3] : std::string();

    CTmInstallData install;
    std::string info;
    if (category == "FAV") {
        info = install.GetFavoriteTemplatesDir() + "\\" + name + ".tmi";
    } else {
        const std::string packKey = install.GetTemplatePackKeyName() + "\\" + pack;
        const std::string installed =
            CTmCompanyKey(packKey).ReadValue(HKEY_LOCAL_MACHINE, install.GetTemplateDirValueName()) + "\\" + name +
            ".tmi";
        // An updated copy among the fixed templates wins.
        info = installed;
        install.FindFixedFile(installed, info);
    }
    if (!Available(info)) return 0;

    // Stored only once both files are found, so a failed Open leaves the object closed.
    m_templateName = name;
    m_templatePath = path;
    m_infoPath = info;
    // A handler set after this reaches the profile only at the next Open.
    m_profile.SetMissingFileHandler(m_handler, m_handlerData);
    m_profile.SetFile(info);
    return 1;
}

void CTemplateInfo::Close() {
    m_templateName.clear();
    m_templatePath.clear();
    m_infoPath.clear();
    m_profile.SetFile(std::string());
}

std::string CTemplateInfo::GetBorder() { return Read(m_profile, "General", "Border"); }

std::string CTemplateInfo::GetBorderDefault() { return Read(m_profile, "General", "BorderDefault"); }

int CTemplateInfo::GetCalculator() {
    return m_profile.GetFile().empty() ? 0 : m_profile.GetInt("General", "Calculator", 0);
}

// Leaves out untouched when no company is given. Otherwise its own profile opens the same file
// with escapes off, and keeps it after this object is closed.
int CTemplateInfo::GetOrderInfo(COrderInfo& out) {
    if (Read(m_profile, "Order Info", "Company").empty()) return 0;
    out.m_profile.SetEscape(0);
    out.m_profile.SetFile(m_infoPath);
    return 1;
}

// The text decides: a title or graphic alone counts as no comments.
int CTemplateInfo::GetComments(CCommentsInfo& out) {
    if (Read(m_profile, "Comments and Tips", "Text").empty()) return 0;
    out.m_profile.SetEscape(0);
    out.m_profile.SetFile(m_infoPath);
    return 1;
}
