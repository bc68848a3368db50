#pragma once

#include <map>
#include <string>

// What an unattended run answers, read from an answers file:
//
//   ; a comment
//   Name = Ada Lovelace
//   ML,Message,5 = Dear Sir,
//   | the next line of the same answer
//   &User Info... = Ada Lovelace
//   &Recipient... = Charles Babbage
//
// Each answer is "tag text = value" (split at the first "=", blanks around
// it dropped); lines starting with "|" add a line to the answer above, for
// multi-line fields and lists. Lines end with CR LF, LF or a CR alone. "&User Info..." names the user to pick,
// "&Recipient..." the address book's card whose address fills the
// recipient fields.
struct Answers {
    std::map<std::string, std::string> values;  // tag text -> value, lines joined by CR LF
    std::string user;
    std::string recipient;
};

// False with a reason when the file cannot be read or a line is not an answer.
bool ReadAnswers(const std::string& path, Answers& out, std::string& error);
