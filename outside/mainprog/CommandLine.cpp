/*
 * Matches each argument against the known "/name:" prefixes and stores what follows the colon,
 * then works out the kind of run from which values are empty. One unknown argument discards all
 * that was parsed and gives back a default CommandLine, whose run is Usage.
 */
#include "outside/mainprog/CommandLine.h"

namespace {

// The value of "/name:value", or false when the argument is another one.
bool Option(const std::string& arg, const char* name, std::string& value) {
    const std::string prefix = std::string("/") + name + ":";
    // The prefix is compared case by case, colon included, so "/Fill:a.rtf" is not "/fill:".
    if (arg.compare(0, prefix.size(), prefix) != 0) return false;
    value = arg.substr(prefix.size());
    return true;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (const std::string& arg : arguments) {
        std::string value;
        if (Option(arg, "fill", value))
            line.job.templatePath = value;
        else if (Option(arg, "save", value))
            line.job.outputPath = value;
        else if (Option(arg, "answers", value))
            line.answersFile = value;
        else if (Option(arg, "command", value))
            line.job.commandFile = value;
        else if (Option(arg, "wpid", value))
            line.job.driverProgId = value;
        else if (Option(arg, "templates", value))
            line.templateFolder = value;
        else
            return CommandLine();
    }
    // An empty value counts as absent: "/fill:" alone leaves all three strings empty and asks for
    // the window.
    if (line.job.templatePath.empty())
        line.run = line.job.outputPath.empty() && line.answersFile.empty() ? CommandLine::Run::Window : CommandLine::Run::Usage;
    else
        line.run = line.job.outputPath.empty() ? CommandLine::Run::Usage : CommandLine::Run::Fill;
    return line;
}
