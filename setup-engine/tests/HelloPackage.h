#pragma once
// The Hello example (examples/hello) packed as the builder packs it: its five files listed in
// FILELIST.INF, OVSETUP.INF, and the files in FILEDATA.DAT or, for the folder-tree medium, below
// the package folder in their short source folders. Tests change one thing of it.
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hello {

namespace fs = std::filesystem;

struct File {
    std::string name;
    std::string destination; // FILELIST.INF field 2
    std::string shortFolder; // field 4, "\" between the parts
    std::string content;
    std::string installedAt; // below the target folder
};

inline std::vector<File> files(const std::string& shortFolder = "hello\\files")
{
    const fs::path dir = orvane::test::sourceDir() / "examples" / "hello" / "files";
    using orvane::test::readFile;
    return {
        {"hello.cmd", "%DESTDIR", shortFolder, readFile(dir / "hello.cmd"), "DESTDIR/hello.cmd"},
        {"readme.txt", "%DESTDIR", shortFolder, readFile(dir / "readme.txt"), "DESTDIR/readme.txt"},
        {"license.txt", "%DESTDIR", shortFolder, readFile(dir / "license.txt"), "DESTDIR/license.txt"},
        {"logo.bmp", "%DESTDIR", shortFolder, readFile(dir / "logo.bmp"), "DESTDIR/logo.bmp"},
        {"guide.txt", "%DESTDIR\\Docs", shortFolder + "\\docs", readFile(dir / "docs" / "guide.txt"),
         "DESTDIR/Docs/guide.txt"},
    };
}

// media 2: FILEDATA.DAT; media 3: the folder tree.
inline std::string setupInf(int media, std::size_t files)
{
    return "[Origin]\r\nCreator = Tarnwick Orvane\r\n\r\n"
           "[ID]\r\nApp = Orvane\r\nVer = 12.1.1\r\nLng = ENG\r\nFileType = Options\r\n\r\n"
           "[ProjectName]\r\nProjectName = Hello\r\n\r\n"
           "[Version]\r\nCompanyName = Tarnwick Examples\r\nProductName = Hello\r\nProductVersion = 1.0\r\n\r\n"
           "[Media]\r\nTargetMedia = " +
           std::to_string(media) +
           "\r\n\r\n"
           "[Compression]\r\nCompressFiles = 1\r\nKeepCompressedFilesOneAndOne = 0\r\n\r\n"
           "[InstallDirectories]\r\nDestinationDirectory = %PROGRAMFILES\\Hello\r\n\r\n"
           "[InstallOptions]\r\nSetupName = SETUP.EXE\r\n\r\n"
           "[FileListInfo]\r\nFiles = " +
           std::to_string(files) + "\r\n\r\n-(EOF)-\r\n\r\n";
}

inline std::string fileListInf(const std::vector<File>& files)
{
    std::string t = "[Origin]\r\nCreator = Tarnwick Orvane\r\n\r\n"
                    "[ID]\r\nApp = Orvane\r\nVer = 12.1.1\r\nLng = ENG\r\nFileType = FileList\r\n\r\n"
                    "[FileList]\r\n";
    int k = 0;
    for (const File& f : files)
        t += "F" + std::to_string(++k) + "=" + f.name + ";" + f.destination + ";" + std::to_string(f.content.size()) +
             ";" + f.shortFolder + "; ;D ;1; ; ; ; ;0;\r\n";
    return t + "....\r\n\r\n-(EOF)-\r\n\r\n";
}

// The archive entry of a file: its short source path with "/".
inline std::string entryName(const File& f)
{
    std::string name = f.shortFolder + "/" + f.name;
    for (char& c : name)
        if (c == '\\') c = '/';
    return name;
}

using Entries = std::vector<std::pair<std::string, std::string>>; // name, bytes

// A zip of the entries, deflated (stored where `store` is true).
inline std::string zipOf(const Entries& entries, bool store = false)
{
    const fs::path file = orvane::test::testDir() / "zip-of.tmp";
    fs::remove(file);
    int error = 0;
    zip_t* za = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(za, nullptr);
    if (!za) return {};
    for (const auto& [name, bytes] : entries) {
        zip_source_t* source = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
        const zip_int64_t i = zip_file_add(za, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(i, 0) << name;
        if (store && i >= 0) zip_set_file_compression(za, zip_uint64_t(i), ZIP_CM_STORE, 0);
    }
    EXPECT_EQ(zip_close(za), 0);
    std::string bytes = orvane::test::readFile(file);
    fs::remove(file);
    return bytes;
}

// Gives an entry a smaller uncompressed size in its local and central headers, so its data
// runs on past the size the archive lists (the archive stays otherwise consistent).
inline void setListedSize(std::string& zip, std::string_view name, std::uint32_t size)
{
    auto put32 = [&](std::size_t at) {
        for (int i = 0; i < 4; ++i)
            zip[at + std::size_t(i)] = char((size >> (8 * i)) & 0xFF);
    };
    auto get16 = [&](std::size_t at) {
        return std::size_t(static_cast<unsigned char>(zip[at])) | std::size_t(static_cast<unsigned char>(zip[at + 1]))
                                                                      << 8;
    };
    int patched = 0;
    for (std::size_t at = 0; (at = zip.find("PK", at)) != std::string::npos && at + 46 <= zip.size(); ++at) {
        if (zip.compare(at, 4, std::string("PK\3\4", 4)) == 0 && zip.compare(at + 30, name.size(), name) == 0 &&
            get16(at + 26) == name.size()) {
            put32(at + 22);
            ++patched;
        } else if (zip.compare(at, 4, std::string("PK\1\2", 4)) == 0 && zip.compare(at + 46, name.size(), name) == 0 &&
                   get16(at + 28) == name.size()) {
            put32(at + 24);
            ++patched;
        }
    }
    EXPECT_EQ(patched, 2) << name;
}

// The package of the files in a folder: OVSETUP.INF, FILELIST.INF and FILEDATA.DAT (media 2) or
// the files in their short source folders (media 3).
inline void writePackage(const fs::path& folder, const std::vector<File>& files, int media)
{
    using orvane::test::writeFile;
    fs::create_directories(folder);
    writeFile(folder / "OVSETUP.INF", setupInf(media, files.size()));
    writeFile(folder / "FILELIST.INF", fileListInf(files));
    if (media == 3) {
        for (const File& f : files)
            writeFile(folder / entryName(f), f.content);
        return;
    }
    Entries entries;
    for (const File& f : files)
        entries.emplace_back(entryName(f), f.content);
    writeFile(folder / "FILEDATA.DAT", zipOf(entries));
}

} // namespace hello
