#include <gtest/gtest.h>

#include "setup/code_page_437.h"

TEST(CodePage437, TheCharactersOfTheFormShowAsTheirUnicodeGlyphs) {
    struct Case {
        uint8_t character;
        char32_t glyph;
    };
    const Case cases[] = {
        // The frame styles.
        {0xC9, U'╔'},
        {0xC8, U'╚'},
        {0xBB, U'╗'},
        {0xBC, U'╝'},
        {0xCD, U'═'},
        {0xBA, U'║'},
        {0xCC, U'╠'},
        {0xB9, U'╣'},
        {0xFE, U'■'},
        {0xDA, U'┌'},
        {0xC0, U'└'},
        {0xBF, U'┐'},
        {0xD9, U'┘'},
        {0xC4, U'─'},
        {0xB3, U'│'},
        {0xC3, U'├'},
        {0xB4, U'┤'},
        {0xEC, U'∞'},
        {0xD5, U'╒'},
        {0xD4, U'╘'},
        {0xB8, U'╕'},
        {0xBE, U'╛'},
        {0xC6, U'╞'},
        {0xB5, U'╡'},
        {0x0F, U'☼'},
        {0xD6, U'╓'},
        {0xD3, U'╙'},
        {0xB7, U'╖'},
        {0xBD, U'╜'},
        {0xC7, U'╟'},
        {0xB6, U'╢'},
        // German letters.
        {0x94, U'ö'},
        {0x81, U'ü'},
        {0x84, U'ä'},
        {0xE1, U'ß'},
        {0x99, U'Ö'},
        {0x9A, U'Ü'},
        {0x8E, U'Ä'},
        // Plain text and the odd ones.
        {'A', U'A'},
        {' ', U' '},
        {'~', U'~'},
        {0x00, U' '},
        {0x01, U'☺'},
        {0x7F, U'⌂'},
        {0xB0, U'░'},
        {0xDB, U'█'},
        {0xE3, U'π'},
        {0xFF, U'\u00A0'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnicodeOf(c.character), c.glyph) << "character " << std::hex << int(c.character);
    }
}

TEST(CodePage437, TypedCharactersFindTheirCode) {
    for (int character = 32; character < 256; ++character) {
        if (character == 127) {
            continue; // the glyph of a control code, never typed
        }
        uint8_t found = 0;
        ASSERT_TRUE(Cp437Of(UnicodeOf(static_cast<uint8_t>(character)), found)) << character;
        EXPECT_EQ(found, character) << "each glyph belongs to one character";
    }
    uint8_t found = 0;
    EXPECT_TRUE(Cp437Of(U'ö', found));
    EXPECT_EQ(found, 0x94);
    EXPECT_FALSE(Cp437Of(U'€', found)) << "not in the code page";
    EXPECT_FALSE(Cp437Of(U'\t', found)) << "a control character is no typed character";
}
