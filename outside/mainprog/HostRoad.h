#pragma once

#include <string>
#include <vector>
#include "outside/mainprog/Automation.h"

// What differs from host to host on the road of one fill: how the driver's
// results are read (each driver has its own rules), where the wizard's tags
// are listed, and how the filled document is saved from the host. Failures
// throw CAutomationError with a sentence for the report.
class CHostRoad {
public:
    virtual ~CHostRoad() = default;

    // The programs whose message boxes the wizard's answerer answers; the
    // road answers the others itself.
    virtual std::vector<std::string> AnsweredPrograms() const = 0;
    virtual void GetTags(CAutomationObject& driver, const std::string& commandFile) = 0;
    // The tag texts the wizard will show, once GetTags has run.
    virtual std::vector<std::string> TagTexts(const std::string& commandFile) const = 0;
    virtual void FillTemplate(CAutomationObject& driver, const std::string& commandFile) = 0;
    // Unattended, nobody goes on with the document: it is closed, and a
    // host the fill started is ended.
    virtual void Save(const std::string& outputPath, bool unattended) = 0;
    // "workbook", "document": what the report calls the result.
    virtual const char* ResultName() const = 0;
    // What the servers said that no failure report took up.
    virtual std::vector<std::string> Notes() const = 0;
};
