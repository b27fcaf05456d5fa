/*
 * Maps the name of an RTF control word to the action the interpreter takes and, for some words, a
 * value such as a character or a code page. Many names share one action, so the interpreter
 * handles a family of words in one case. The table is built on the first lookup and only read
 * after that; a name without an entry yields a null pointer.
 */
#include "text/rtf/RtfControlWords.h"

#include "text/DocumentTerms.h"
#include "text/TextSink.h"

#include <unordered_map>

namespace Quorvandel {

namespace RtfControlWords {
namespace {

// Destinations whose content is never visible text: document properties, styles, lists, headers
// and footers, notes, field instructions, object data, drawing objects, the text of text boxes,
// form fields and the like.
constexpr std::string_view kSkipped =
    "stylesheet info header headerl headerr headerf footer footerl footerr footerf "
    "footnote annotation atnid atnauthor atndate atnref atntime atrfstart atrfend xe tc "
    "txe rxe "
    "bkmkstart bkmkend filetbl revtbl rsidtbl generator author "
    "operator title subject keywords comment doccomm company category manager hlinkbase private "
    "template docvar xmlnstbl objdata objclass objname objalias objsect objitem datafield "
    "themedata colorschememapping datastore latentstyles pgdsctbl pnseclvl do "
    "shptxt buptim creatim revtim printim mmath fchars lchars listpicture passwordhash "
    "protusertbl wgrffmtfilter aftnsep aftnsepc aftncn ftnsep ftnsepc ftncn falt fname panose "
    "blipuid picprop background formfield ffname ffdeftext ffhelptext ffstattext ffentrymcr "
    "ffexitmcr ffformat fftype ffl mhtmltag htmltag ebcstart ebcend xform";

constexpr std::string_view kUnderlines = "ul uld uldash uldashd uldashdd uldb ulhwave ulldash ulth "
                                         "ulthd ulthdash ulthdashd ulthdashdd ulthldash ululdbwave "
                                         "ulw ulwave";

using Table = std::unordered_map<std::string_view, Info>;

// Adds each name of a space-separated list with the same action and the value 0. The keys are
// views into the list, not copies, so the list must outlive the table; the constants above do. A
// name already in the table keeps its first entry.
void addEach(Table& t, std::string_view names, Word word) {
    while (!names.empty()) {
        // The last name has no space after it: find() then returns npos, and the minimum turns
        // that into the length of what is left.
        const std::size_t end = std::min(names.find(' '), names.size());
        // A leading or doubled space gives an empty name, which is passed over.
        if (end > 0)
            t.emplace(names.substr(0, end), Info{word});
        // Removes the name and its space, but no more than there is: "ul uld" loses 3 characters,
        // then the remaining "uld" loses 3 rather than 4, and the loop ends.
        names.remove_prefix(std::min(end + 1, names.size()));
    }
}

// Info has a single value field for all uses, so the picture kind is stored as a char16_t, and
// applyWord() converts it back. A kind stored this way must not be 0, because 0 means that the
// picture is not kept.
char16_t kind(DocumentTerms::PictureKind k) {
    return char16_t(k);
}

// The local static is initialised once, even when several threads make the first call together,
// and it lives until the program ends, so references into it stay valid.
const Table& table() {
    static const Table words = [] {
        using K = DocumentTerms::PictureKind;
        Table t;
        // A second add() of the same name would change nothing, because emplace() keeps the entry
        // that is there; to alter a word, edit its line instead of adding one further down.
        auto add = [&t](std::string_view name, Word w, char16_t value = 0) {
            t.emplace(name, Info{w, value});
        };
        // The value is the code page that applyWord() takes as the document's default until
        // \ansicpg or another of these words replaces it.
        add("ansi", Word::CharacterSet, 1252);
        add("mac", Word::CharacterSet, 10000);
        add("pc", Word::CharacterSet, 437);
        add("pca", Word::CharacterSet, 850);
        add("ansicpg", Word::AnsiCpg);
        add("deff", Word::Deff);
        add("uc", Word::Uc);
        add("u", Word::U);
        add("bin", Word::Bin);
        add("upr", Word::Upr);
        add("ud", Word::Ud);
        add("fonttbl", Word::FontTable);
        add("colortbl", Word::ColorTable);
        add("pict", Word::Pict);
        add("shppict", Word::ShapePicture); // its \pict is the picture shown
        add("nonshppict", Word::NonShapePicture);
        add("shp", Word::Shape);
        add("shpgrp", Word::Shape);
        add("shpinst", Word::ShapeInstruction);
        add("shprslt", Word::ShapeResult);
        add("sn", Word::PropertyName);
        add("sv", Word::PropertyValue);
        add("shpleft", Word::ShapeLeft);
        add("shptop", Word::ShapeTop);
        add("shpright", Word::ShapeRight);
        add("shpbottom", Word::ShapeBottom);
        // Only row properties by the book, but damaged nested tables put their text inside it.
        add("nesttableprops", Word::Transparent);
        // Goes through the same emplace(), so a name that is also added on its own takes the
        // action of whichever line comes first.
        addEach(t, kSkipped, Word::SkipDest);
        add("field", Word::Field);
        add("fldinst", Word::FieldInstruction);
        add("f", Word::F);
        add("fcharset", Word::FCharset);
        add("cpg", Word::Cpg);
        add("red", Word::Red);
        add("green", Word::Green);
        add("blue", Word::Blue);
        add("plain", Word::Plain);
        add("b", Word::B);
        add("i", Word::I);
        addEach(t, kUnderlines, Word::Ul);
        add("ulnone", Word::UlNone);
        add("strike", Word::Strike);
        add("striked", Word::Strike);
        add("super", Word::Super);
        add("sub", Word::Sub);
        add("nosupersub", Word::NoSuperSub);
        add("up", Word::Up);
        add("dn", Word::Dn);
        add("fs", Word::Fs);
        add("cf", Word::Cf);
        add("cb", Word::Cb);
        // Character shading is read as a background colour, in the same way as \cb and \highlight;
        // the last of them to appear wins.
        add("chcbpat", Word::Cb);
        add("highlight", Word::Highlight);
        add("v", Word::V);
        add("pard", Word::Pard);
        add("ql", Word::Ql);
        add("qc", Word::Qc);
        add("qr", Word::Qr);
        add("qj", Word::Qj);
        // Distributed text has no alignment of its own here and is shown as justified.
        add("qd", Word::Qj);
        add("li", Word::Li);
        // \lin and \rin set the same indents as \li and \ri, so where a file writes both, the
        // later one counts.
        add("lin", Word::Li);
        add("ri", Word::Ri);
        add("rin", Word::Ri);
        add("fi", Word::Fi);
        add("sb", Word::Sb);
        add("sa", Word::Sa);
        add("sl", Word::Sl);
        add("slmult", Word::SlMult);
        add("ls", Word::Ls);
        add("intbl", Word::InTable);
        add("listtext", Word::ListText);
        add("pntext", Word::ListText);
        add("par", Word::Par);
        add("line", Word::Line);
        add("tab", Word::Tab);
        add("cell", Word::Cell);
        // Cells and rows of nested tables act like those of the outer table: \nestrow ends a line
        // just as \row does.
        add("nestcell", Word::Cell);
        add("row", Word::Row);
        add("nestrow", Word::Row);
        add("page", Word::Page);
        add("sect", Word::Sect);
        // The value is the character put into the text. It is a single UTF-16 unit, so a character
        // beyond U+FFFF would not fit here.
        add("emdash", Word::Symbol, 0x2014);
        add("endash", Word::Symbol, 0x2013);
        add("emspace", Word::Symbol, 0x2003);
        add("enspace", Word::Symbol, 0x2002);
        add("qmspace", Word::Symbol, 0x2005);
        add("bullet", Word::Symbol, 0x2022);
        add("lquote", Word::Symbol, 0x2018);
        add("rquote", Word::Symbol, 0x2019);
        add("ldblquote", Word::Symbol, 0x201C);
        add("rdblquote", Word::Symbol, 0x201D);
        add("zwj", Word::Symbol, 0x200D);
        add("zwnj", Word::Symbol, 0x200C);
        add("ltrmark", Word::Symbol, 0x200E);
        add("rtlmark", Word::Symbol, 0x200F);
        add("listtable", Word::ListTable);
        // Both tables open through one action; the words inside them, \list and \listoverride,
        // tell their entries apart.
        add("listoverridetable", Word::ListTable);
        add("list", Word::List);
        add("listlevel", Word::ListLevel);
        add("listid", Word::ListId);
        add("levelnfc", Word::LevelFormat);
        add("levelnfcn", Word::LevelFormat);
        add("levelstartat", Word::LevelStart);
        add("levelnorestart", Word::LevelNoRestart);
        add("leveltext", Word::LevelText);
        add("listoverride", Word::ListOverride);
        add("lfolevel", Word::OverrideLevel);
        add("listoverridestartat", Word::OverrideStart);
        add("ilvl", Word::Ilvl);
        add("pn", Word::ParagraphNumbering);
        add("pnlvl", Word::PnLevel);
        add("pnlvlbody", Word::PnLevelBody);
        add("pnlvlblt", Word::PnLevelBullet);
        add("pnlvlcont", Word::PnLevelContinue);
        // The older numbering words are reduced to the kinds of label that ListLabel has: ordinals
        // and numbers spelled out as words are all shown as plain decimals.
        add("pndec", Word::PnFormat, ListLabel::Decimal);
        add("pndecd", Word::PnFormat, ListLabel::DecimalZero);
        add("pnord", Word::PnFormat, ListLabel::Decimal);
        add("pnordt", Word::PnFormat, ListLabel::Decimal);
        add("pncard", Word::PnFormat, ListLabel::Decimal);
        add("pnucltr", Word::PnFormat, ListLabel::UpperLatin);
        add("pnlcltr", Word::PnFormat, ListLabel::LowerLatin);
        add("pnucrm", Word::PnFormat, ListLabel::UpperRoman);
        add("pnlcrm", Word::PnFormat, ListLabel::LowerRoman);
        add("pnstart", Word::PnStart);
        add("pntxtb", Word::PnTextBefore);
        add("pntxta", Word::PnTextAfter);
        add("pnf", Word::PnFont);
        add("pnindent", Word::PnIndent);
        add("pngblip", Word::Blip, kind(K::Png));
        add("jpegblip", Word::Blip, kind(K::Jpeg));
        add("emfblip", Word::Blip, kind(K::Emf));
        add("wmetafile", Word::Blip, kind(K::Wmf));
        add("dibitmap", Word::Blip, kind(K::Dib));
        // device-dependent bitmaps carry no colour table of their own; Mac pictures are not drawn
        add("wbitmap", Word::Blip);
        // Without a value the word carries 0, which makes applyWord() mark the picture as not
        // known.
        add("macpict", Word::Blip);
        add("pmmetafile", Word::Blip);
        add("picw", Word::PicW);
        add("pich", Word::PicH);
        add("picwgoal", Word::PicWGoal);
        add("pichgoal", Word::PicHGoal);
        add("picscalex", Word::PicScaleX);
        add("picscaley", Word::PicScaleY);
        return t;
    }();
    return words;
}

} // namespace

// The name is compared whole and with its case, without the backslash or the parameter. The
// pointer stays valid for the life of the program, because the table does not change once it is
// built.
const Info* find(std::string_view name) {
    const Table& t = table();
    const auto it = t.find(name);
    return it == t.end() ? nullptr : &it->second;
}

} // namespace RtfControlWords

} // namespace Quorvandel
