#pragma once
// The variables a FILELIST.INF destination may hold, and the rule that tells whether it holds
// them right: shared by the editor's builder (which refuses such a row before it packs
// anything) and the setup engine (which expands them). Header-only, as FileRowRules.h.
//
// A "%" followed by a letter, digit or "_" begins a variable, whose name is the whole run of
// those characters, written in capitals: %SYSDIR32 is one variable, %DESTDIRX an unknown one.
// A "%" followed by anything else is a plain percent sign, except at the beginning, where a
// destination that begins with "%" must begin with a variable. A folder variable (%DESTDIR,
// %SYSDIR ...) can only begin a destination; a text variable (%COMPANY ...) may stand anywhere.
// The user variables %REG1 to %REG5 are text variables that exist only where the project
// defines them (OVSETUP.INF [RegPrivateVar] Reg1 to Reg5: a registry value's reference).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ovsetup::destvars {

enum class Kind { Folder, Text };

struct Variable {
    std::string_view name;
    Kind kind;
};

inline constexpr std::array<Variable, 42> Known{{
    {"DESTDIR", Kind::Folder},         {"COMPDIR1", Kind::Folder},
    {"COMPDIR2", Kind::Folder},        {"COMPDIR3", Kind::Folder},
    {"COMPDIR4", Kind::Folder},        {"COMPDIR5", Kind::Folder},
    {"COMPDIR6", Kind::Folder},        {"COMPDIR7", Kind::Folder},
    {"COMPDIR8", Kind::Folder},        {"COMPDIR9", Kind::Folder},
    {"SYSDIR32", Kind::Folder},        {"SYSDIR64", Kind::Folder},
    {"SYSDIR", Kind::Folder},          {"WINDIR", Kind::Folder},
    {"PROGRAMFILES32", Kind::Folder},  {"PROGRAMFILES64", Kind::Folder},
    {"PROGRAMFILES", Kind::Folder},    {"COMMONFILES", Kind::Folder},
    {"FONTDIR", Kind::Folder},         {"MYDOCUMENTS", Kind::Folder},
    {"MYPICTURES", Kind::Folder},      {"APPDATADIR_ALLUSERS", Kind::Folder},
    {"APPDATADIR", Kind::Folder},      {"LOCALAPPDATADIR", Kind::Folder},
    {"TEMPLATESDIR", Kind::Folder},    {"DESKTOPDIR", Kind::Folder},
    {"SHAREDDOCUMENTS", Kind::Folder}, {"PUBLICDIR", Kind::Folder},
    {"PROJECTNAME", Kind::Text},       {"PROGRAMGROUP", Kind::Text},
    {"COMPANY", Kind::Text},           {"XPRODUCTVERSION", Kind::Text},
    {"PRODUCTVERSION", Kind::Text},    {"PRODUCTNAME", Kind::Text},
    {"USERCOMPANY", Kind::Text},       {"USERNAME", Kind::Text},
    {"USERADDRESS", Kind::Text},       {"USERREGION", Kind::Text},
    {"USERZIPCODE", Kind::Text},       {"USERPHONE", Kind::Text},
    {"USERFAX", Kind::Text},           {"USEREMAIL", Kind::Text},
}};

// How many user variables (%REG1 ...) a project can define.
inline constexpr int UserVariables = 5;
// Which of %REG1 to %REG5 the project defines.
using UserDefined = std::array<bool, UserVariables>;

inline bool isNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The number n of "REGn" (1 to UserVariables), else 0.
inline int userVariableNumber(std::string_view name)
{
    if (name.size() != 4 || name.substr(0, 3) != "REG") return 0;
    const int n = name[3] - '0';
    return n >= 1 && n <= UserVariables ? n : 0;
}

enum class Fault {
    None,
    Unknown,        // no variable of that name
    NotDefined,     // a user variable the project does not define
    NoVariable,     // the destination begins with a "%" that begins no variable
    FolderNotFirst, // a folder variable after the beginning
};

struct Use {
    std::size_t at = 0;    // the "%"
    std::string_view name; // without the "%"
    Kind kind = Kind::Text;
};

struct Reading {
    Fault fault = Fault::None;
    std::string_view name; // the variable at fault, without the "%"
    std::vector<Use> uses; // the variables in order, when there is no fault
};

// The variables of a destination by the rule above.
inline Reading read(std::string_view text, const UserDefined& defined)
{
    Reading r;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        std::size_t end = i + 1;
        while (end < text.size() && isNameChar(text[end]))
            ++end;
        const std::string_view name = text.substr(i + 1, end - i - 1);
        if (name.empty()) {
            if (i != 0) continue;
            r.fault = Fault::NoVariable;
            return r;
        }
        Use use{i, name, Kind::Text};
        bool known = false;
        for (const Variable& v : Known) {
            if (v.name != name) continue;
            use.kind = v.kind;
            known = true;
            break;
        }
        if (const int n = userVariableNumber(name)) {
            if (!defined[std::size_t(n - 1)]) {
                r.fault = Fault::NotDefined;
                r.name = name;
                return r;
            }
            known = true;
        }
        if (!known || (use.kind == Kind::Folder && i != 0)) {
            r.fault = known ? Fault::FolderNotFirst : Fault::Unknown;
            r.name = name;
            return r;
        }
        r.uses.push_back(use);
        i = end - 1;
    }
    return r;
}

// The rest of a sentence that begins with the destination: why its variables break the rule;
// "" when they keep it.
inline std::string problem(const Reading& r)
{
    const std::string name = "%" + std::string(r.name);
    switch (r.fault) {
    case Fault::None:
        return {};
    case Fault::Unknown:
        return "holds the variable " + name + ", which this setup does not know (variables are written in capitals)";
    case Fault::NotDefined:
        return "holds the user variable " + name + ", which the project does not define";
    case Fault::NoVariable:
        return "begins with \"%\" but with no variable";
    case Fault::FolderNotFirst:
        return "holds the folder variable " + name +
               " after its beginning; a folder variable can only begin a destination";
    }
    return {};
}

} // namespace ovsetup::destvars
