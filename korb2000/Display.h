#pragma once
#include "platform/ExportTable.h"

#include <cstdint>

// Display.
ORVANE_DECLARE(double, GetDisplayNumColors, ());
ORVANE_DECLARE(std::int32_t, GetDisplayBitsPerPixel, ());
ORVANE_DECLARE(std::int32_t, GetDisplayCharSize, ());
ORVANE_DECLARE(std::int32_t, GetDisplayAppliedDPI, ());
ORVANE_DECLARE(std::int32_t, GetScreenResolution, (std::int16_t * width, std::int16_t* height));
ORVANE_DECLARE(std::int32_t, EnableHighDPI_UserInterface, (const char* path));
ORVANE_DECLARE(std::int32_t, DisableHighDPI_UserInterface, (const char* path));
ORVANE_DECLARE(std::int32_t, IsEnabled_HighDPI_UserInterface, (const char* path));

// Fonts.
ORVANE_DECLARE(std::int32_t, IsWindowsBasicFont, (const char* name));
ORVANE_DECLARE(std::int32_t, GetFontInformation, (std::int32_t index, char* name, char* file));
ORVANE_DECLARE(std::int32_t, GetFontFamilyInformation, (const char* face, std::int32_t index, char* output));

// Colours.
ORVANE_DECLARE(std::int32_t, SplitRGBColor,
               (std::int32_t color, std::int32_t* red, std::int32_t* green, std::int32_t* blue));
ORVANE_DECLARE(std::int32_t, CompareColors, (std::int32_t a, std::int32_t b));
ORVANE_DECLARE(std::int32_t, ConvertRGBValueToHexString, (std::int32_t color, char* output));
ORVANE_DECLARE(std::int32_t, ConvertHexStringToRGBValue, (const char* text, std::int32_t* color));

// Pictures and text.
ORVANE_DECLARE(std::int32_t, GetPictureFileType, (const char* path));
ORVANE_DECLARE(std::int32_t, GetPictureFileDimensions, (const char* path, std::int32_t* width, std::int32_t* height));
ORVANE_DECLARE(std::int32_t, GetJPEGColorSystem, (const char* path));
ORVANE_DECLARE(std::int32_t, TextVertical, (std::int32_t dc, std::int32_t x, std::int32_t y, const char* text));
ORVANE_DECLARE(std::int32_t, TextRotate,
               (std::int32_t dc, std::int32_t x, std::int32_t y, std::int32_t angle, const char* text));

// Windows and controls.
ORVANE_DECLARE(std::int32_t, SetWindowTopMost, (std::int32_t window));
ORVANE_DECLARE(std::int32_t, SetWindowNotTopMost, (std::int32_t window));
ORVANE_DECLARE(std::int32_t, HideFormCaption, (std::int32_t window, std::int32_t hide));
ORVANE_DECLARE(std::int32_t, CenterWin, (std::int32_t window));
ORVANE_DECLARE(std::int32_t, SetListBoxTabs,
               (std::int32_t listBox, std::int32_t tab1, std::int32_t tab2, std::int32_t tab3, std::int32_t tab4,
                std::int32_t tab5));
ORVANE_DECLARE(std::int32_t, SetTextBoxTabs,
               (std::int32_t textBox, std::int32_t tab1, std::int32_t tab2, std::int32_t tab3, std::int32_t tab4,
                std::int32_t tab5));

// Bitness and button style.
ORVANE_DECLARE(std::int32_t, Is64BitWindows, ());
ORVANE_DECLARE(std::int32_t, GetApplicationBitness, (const char* path));
ORVANE_DECLARE(std::int32_t, GetBinaryFileBitness, (const char* path));
ORVANE_DECLARE(std::int32_t, SetVIDozizaStyle, (std::int32_t style));
ORVANE_DECLARE(std::int32_t, GetVIDozizaStyle, ());
