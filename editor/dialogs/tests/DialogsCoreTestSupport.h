#pragma once
// What the dialog boxes' tests share: a fresh project whose pictures all load unless a test says
// otherwise, with messages recorded; bitmaps written into the test's folder.

#include "editor/dialogs/DialogPictures.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/Text.h"
#include "testsupport/ScriptedMessages.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace dialogstest {

// A 24-bit Windows bitmap of w x h pixels in one colour.
inline std::string bitmapBytes(int w, int h, std::uint8_t r = 40, std::uint8_t g = 90, std::uint8_t b = 160)
{
    const int row = (w * 3 + 3) & ~3;
    std::string bytes = "BM";
    auto put = [&bytes](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            bytes.push_back(char((v >> (8 * i)) & 0xFF));
    };
    put(54u + std::uint32_t(row * h), 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(std::uint32_t(w), 4);
    put(std::uint32_t(h), 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(std::uint32_t(row * h), 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4); // colours used
    put(0, 4); // important colours
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bytes.push_back(char(b));
            bytes.push_back(char(g));
            bytes.push_back(char(r));
        }
        bytes.append(std::size_t(row - w * 3), '\0');
    }
    return bytes;
}

// Writes the bytes below the test's folder; the file's Windows path.
inline QString writeText(const char* file, const std::string& bytes)
{
    return ov::text::windowsPathOf(orvane::test::writeFile(file, bytes));
}

inline QString writeBitmap(const char* file, int w, int h) { return writeText(file, bitmapBytes(w, h)); }

class FreshProject : public testing::Test {
protected:
    void SetUp() override
    {
        ov::MainForm::ResetProjectToDefaults();
        m_probe = ov::DialogBoxes::setPictureProbe([](const QString&) { return ov::DialogBoxes::PictureLoad::Ok; });
    }
    void TearDown() override { ov::DialogBoxes::setPictureProbe(m_probe); }
    uitest::ScriptedMessages messages;

private:
    ov::DialogBoxes::PictureProbe m_probe;
};

} // namespace dialogstest
