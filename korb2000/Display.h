#pragma once
// Display, fonts, colours and pictures: screen figures, high-DPI flags, fonts, colour texts, picture files, drawn
// text, window placement, tab stops, program bitness and the push buttons' look. Yes/no results are -1/0.
#include "platform/ExportTable.h"

#include <cstdint>

// Display.
// The number of display colours, 2 to the power of the bits per pixel; 0.0 on failure.
ORVANE_DECLARE(double, GetDisplayNumColors, ());
// The display's bits per pixel; 0 on failure.
ORVANE_DECLARE(std::int32_t, GetDisplayBitsPerPixel, ());
// The display's logical pixels per inch (96 normal fonts, 120 large fonts); 0 on failure.
ORVANE_DECLARE(std::int32_t, GetDisplayCharSize, ());
// The user's "AppliedDPI" registry number; 0 when it cannot be read.
ORVANE_DECLARE(std::int32_t, GetDisplayAppliedDPI, ());
// Writes the screen's width and height in pixels into the two numbers; returns the height.
ORVANE_DECLARE(std::int32_t, GetScreenResolution, (std::int16_t * width, std::int16_t* height));
// Adds the high-DPI flags to the program's compatibility layers; -1/0 of the write, 0 without "~".
ORVANE_DECLARE(std::int32_t, EnableHighDPI_UserInterface, (const char* path));
// Removes the high-DPI flags (deletes a value left as "~"); -1/0 of the write, 0 without "~".
ORVANE_DECLARE(std::int32_t, DisableHighDPI_UserInterface, (const char* path));
// -1 when the program's layers hold "~", "GDIDPISCALING" and "DPIUNAWARE", else 0.
ORVANE_DECLARE(std::int32_t, IsEnabled_HighDPI_UserInterface, (const char* path));

// Fonts.
// -1 for one of the six basic Windows fonts (any case), else 0.
ORVANE_DECLARE(std::int32_t, IsWindowsBasicFont, (const char* name));
// -1 and the index'th installed font's name and file in the outputs (255 bytes each); 0 past the end.
ORVANE_DECLARE(std::int32_t, GetFontInformation, (std::int32_t index, char* name, char* file));
// 1 and the full name of the face's index'th font in output (300 bytes); 0 when there is none.
ORVANE_DECLARE(std::int32_t, GetFontFamilyInformation, (const char* face, std::int32_t index, char* output));

// Colours.
// Writes the red, green and blue parts of a colour into the three numbers; returns the blue part.
ORVANE_DECLARE(std::int32_t, SplitRGBColor,
               (std::int32_t color, std::int32_t* red, std::int32_t* green, std::int32_t* blue));
// 1, 0 or -1 as a's red + green + blue is greater than, equal to or less than b's.
ORVANE_DECLARE(std::int32_t, CompareColors, (std::int32_t a, std::int32_t b));
// Writes the colour as "RRGGBB" into output (7 bytes); returns 6 (0 for a null output).
ORVANE_DECLARE(std::int32_t, ConvertRGBValueToHexString, (std::int32_t color, char* output));
// -1 and the colour of an "RRGGBB" text (after "#", "&" or "0x") in color; else 0, color untouched.
ORVANE_DECLARE(std::int32_t, ConvertHexStringToRGBValue, (const char* text, std::int32_t* color));

// Pictures and text.
// The picture type: 101 BMP, 102 GIF, 103 JPEG, 104 TIFF, 105 PNG, 1 another file, 0 unreadable.
ORVANE_DECLARE(std::int32_t, GetPictureFileType, (const char* path));
// Writes the picture's pixel size into the two numbers; -1 for BMP and GIF, 1 for JPEG, else 0 (both 0).
ORVANE_DECLARE(std::int32_t, GetPictureFileDimensions, (const char* path, std::int32_t* width, std::int32_t* height));
// 201, 203 or 204 for a JPEG of 1, 3 or 4 components, 2 another count, 10 no JPEG, 0 unreadable.
ORVANE_DECLARE(std::int32_t, GetJPEGColorSystem, (const char* path));
// Draws the text one character under the other; 1 when all were drawn, 0 for an empty text or a failure.
ORVANE_DECLARE(std::int32_t, TextVertical, (std::int32_t dc, std::int32_t x, std::int32_t y, const char* text));
// Draws the text turned by angle (tenths of a degree); 1 when drawn, else 0.
ORVANE_DECLARE(std::int32_t, TextRotate,
               (std::int32_t dc, std::int32_t x, std::int32_t y, std::int32_t angle, const char* text));

// Windows and controls.
// -1 when the window was put into the top-most layer, else 0.
ORVANE_DECLARE(std::int32_t, SetWindowTopMost, (std::int32_t window));
// -1 when the window was taken out of the top-most layer, else 0.
ORVANE_DECLARE(std::int32_t, SetWindowNotTopMost, (std::int32_t window));
// Removes (hide non-zero) or restores the window's caption; -1 when the frame was redrawn, else 0.
ORVANE_DECLARE(std::int32_t, HideFormCaption, (std::int32_t window, std::int32_t hide));
// -1 when the window was centred on the screen and put on top, else 0.
ORVANE_DECLARE(std::int32_t, CenterWin, (std::int32_t window));
// Sets the list box's tab stops to the leading non-zero values; the host's result, 0 when tab1 is 0.
ORVANE_DECLARE(std::int32_t, SetListBoxTabs,
               (std::int32_t listBox, std::int32_t tab1, std::int32_t tab2, std::int32_t tab3, std::int32_t tab4,
                std::int32_t tab5));
// Sets a multi-line text box's tab stops as SetListBoxTabs does; the host's result, 0 when tab1 is 0.
ORVANE_DECLARE(std::int32_t, SetTextBoxTabs,
               (std::int32_t textBox, std::int32_t tab1, std::int32_t tab2, std::int32_t tab3, std::int32_t tab4,
                std::int32_t tab5));

// Bitness and button style.
// -1 on 64-bit Windows of NT 6 or later, else 0.
ORVANE_DECLARE(std::int32_t, Is64BitWindows, ());
// 32 or 64 for a Windows program (32 before XP); 0 for a missing file, a library or another kind.
ORVANE_DECLARE(std::int32_t, GetApplicationBitness, (const char* path));
// 32 or 64 by the header of an .exe, .dll or .ocx file, else 0.
ORVANE_DECLARE(std::int32_t, GetBinaryFileBitness, (const char* path));
// -1 and the push buttons' look (0-2) stored, its key created as needed; 0 for another style.
ORVANE_DECLARE(std::int32_t, SetVIDozizaStyle, (std::int32_t style));
// The stored push-button look (0-2); 0 when none is stored.
ORVANE_DECLARE(std::int32_t, GetVIDozizaStyle, ());
