#pragma once

#include <string_view>

namespace Quorvandel {

// The RTF control words the reader acts on. Words not listed are ignored, and a group that starts
// with \* and a word not listed is skipped whole.
namespace RtfControlWords {

// clang-format off
enum class Word {
    // document
    CharacterSet, AnsiCpg, Deff, Uc, U, Bin, Upr, Ud,
    // destinations: read as tables, read as a picture, shown, not shown
    FontTable, ColorTable, Pict, Transparent, SkipDest,
    // a field and its instruction (its result is read as text)
    Field, FieldInstruction,
    // drawing shapes: their picture, its fallbacks, their extent
    ShapePicture, NonShapePicture, Shape, ShapeInstruction, ShapeResult, PropertyName,
    PropertyValue, ShapeLeft, ShapeTop, ShapeRight, ShapeBottom,
    // font table and colour table
    F, FCharset, Cpg, Red, Green, Blue,
    // characters
    Plain, B, I, Ul, UlNone, Strike, Super, Sub, NoSuperSub, Up, Dn, Fs, Cf, Cb, Highlight, V,
    // paragraphs; the text of a list item's number, which marks the paragraph as one
    Pard, Ql, Qc, Qr, Qj, Li, Ri, Fi, Sb, Sa, Sl, SlMult, Ls, InTable, ListText,
    // breaks and special characters
    Par, Line, Tab, Cell, Row, Page, Sect, Symbol,
    // lists: the tables, a list and its levels, an override of a list, a paragraph's list and
    // level, a paragraph's own numbering, the label older readers show
    ListTable, List, ListLevel, ListId, LevelFormat, LevelStart, LevelNoRestart, LevelText,
    ListOverride, OverrideLevel, OverrideStart, Ilvl, ParagraphNumbering,
    PnLevel, PnLevelBody, PnLevelBullet, PnLevelContinue, PnFormat, PnStart, PnTextBefore,
    PnTextAfter, PnFont, PnIndent,
    // picture properties
    Blip, PicW, PicH, PicWGoal, PicHGoal, PicScaleX, PicScaleY,
};
// clang-format on

struct Info {
    Word word;
    // Word::Symbol: the character it stands for; Word::Blip: the DocumentTerms::PictureKind, 0 for
    // kinds that are not kept; Word::CharacterSet: its code page; Word::PnFormat: the
    // ListLabel::Kind
    char16_t value = 0;
};

// Nothing for a word not listed.
const Info* find(std::string_view name);

} // namespace RtfControlWords

} // namespace Quorvandel
