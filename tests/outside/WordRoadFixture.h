#pragma once

#include <windows.h>
#include <string>
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/TestFiles.h"

namespace wordroad_test {

// A file of the Windows directory.
std::string WindowsFile(const std::string& name);
// A file of the repository's samples folder.
std::string SamplePath(const std::string& name);
// Ends every word-processor host still running and waits for the drivers
// to go.
void EndWord();


// The product and a Word of the given version (6, 7 or 8: the
// word-processor host as the setup lays it) in the prefix, the demo user
// with the sample logo; everything put back afterwards, Word ended.
class CWordRoadFixture {
public:
    explicit CWordRoadFixture(int version);
    ~CWordRoadFixture();
    CWordRoadFixture(const CWordRoadFixture&) = delete;
    CWordRoadFixture& operator=(const CWordRoadFixture&) = delete;

    // Empty when the setting up worked; else what failed.
    const std::string& Problem() const { return m_problem; }
    const std::string& Folder() const { return m_description.Folder(); }

private:
    void LayWord(int version);

    CRegistrySnapshot m_company{HKEY_LOCAL_MACHINE, "Software\\Tallmark Software"};
    CRegistrySnapshot m_userCompany{HKEY_CURRENT_USER, "Software\\Tallmark Software"};
    CRegistrySnapshot m_document6{HKEY_CLASSES_ROOT, "Word.Document.6"};
    CRegistrySnapshot m_application{HKEY_CLASSES_ROOT, "Word.Application"};
    CRegistrySnapshot m_wordBasic{HKEY_CLASSES_ROOT, "word.basic"};
    CRegistrySnapshot m_appPaths{HKEY_LOCAL_MACHINE,
                                 "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\WinWord.Exe"};
    CFileSnapshot m_settings{UserSettingsPath()};
    CFileSnapshot m_zedave{WindowsFile("zedave.ini")};
    CFileSnapshot m_hooks{WindowsFile("wordhost.ini")};
    std::string m_extensionDoc;  // WIN.INI [Extensions] "doc" before
    CTempFile m_description{"install.ini"};
    std::string m_usersFile;
    std::string m_problem;
};

}  // namespace wordroad_test
