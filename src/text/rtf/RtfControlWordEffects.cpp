// What each control word does to the interpreter's state: character and paragraph formats,
// destinations, breaks and special characters.
#include "text/rtf/RtfInterpreter.h"

#include <algorithm>

namespace Quorvandel {

namespace RtfInterpretation {

void Interpreter::applyWord(const RtfControlWords::Info& info, bool hasParam, int param) {
    Group& g = top();
    CharState& ch = g.chars;
    ParagraphFormat& para = g.paragraph;
    // For switches such as \b: \b and \b1 turn the format on, \b0 turns it off.
    const bool on = !hasParam || param != 0;
    if (g.dest == Dest::UprChild) {
        // A group inside \upr: the Unicode twin \ud is read into the destination around \upr,
        // the ANSI twin is skipped.
        if (m_overflowDepth == 0 && info.word == Word::Ud)
            g.dest = m_stack[m_stack.size() - 2].beforeUpr;
        else
            enterDestination(Dest::Skip);
        return;
    }
    switch (info.word) {
    case Word::CharacterSet: // \ansi, \mac, \pc, \pca
        m_defaultCodePage = info.value;
        // The decoder is not rebuilt here; the flag makes updateCodePage() run when text next
        // needs it, so several changes in a row cost one update.
        m_codePageDirty = true;
        return;
    case Word::AnsiCpg:
        if (param > 0) {
            m_defaultCodePage = param;
            m_codePageDirty = true;
        }
        return;
    case Word::Deff:
        m_defaultFont = param;
        // The default font matters only to text for which no \f has chosen a font, which is what
        // -1 stands for.
        if (ch.font < 0) {
            m_codePageDirty = true;
            charsChanged();
        }
        return;
    case Word::Uc:
        g.unicodeSkip = std::clamp(param, 0, 16);
        return;
    case Word::U:
        m_fallback = 0;
        if (g.dest == Dest::Text || g.dest == Dest::FontTable) {
            const auto unit = static_cast<char16_t>(param < 0 ? param + 65536 : param);
            if (g.dest == Dest::FontTable)
                m_fontName.append(QChar(unit));
            else if (!ch.hidden)
                emitChar(symbolGlyph(unit));
        } else if (g.dest == Dest::LevelText) {
            m_listTable.levelText(static_cast<char16_t>(param < 0 ? param + 65536 : param));
        } else if (g.dest == Dest::NumberingBefore || g.dest == Dest::NumberingAfter) {
            const QChar unit(static_cast<char16_t>(param < 0 ? param + 65536 : param));
            m_paragraphNumbering.text(QStringView(&unit, 1), g.dest == Dest::NumberingAfter);
        }
        // Set whatever the destination, so that the fallback is also dropped where the character
        // itself was ignored.
        m_fallback = g.unicodeSkip;
        return;
    case Word::Bin:
        binary(hasParam ? param : 0);
        return;
    case Word::Upr:
        if (skipsOverflowGroup())
            return;
        g.beforeUpr = g.dest;
        g.upr = true;
        return;
    case Word::Ud:
        return; // outside \upr: its content is read in place
    default:
        break;
    }
    if (consumeFallback())
        return;

    switch (info.word) {
    case Word::FontTable:
        // Until the first \f names an entry, \fcharset and \cpg have nothing to change and are
        // ignored.
        if (enterDestination(Dest::FontTable))
            m_currentFontEntry = -1;
        return;
    case Word::ColorTable:
        if (enterDestination(Dest::ColorTable)) {
            m_colors.clear();
            // -1 means that no word has set the component yet, which an explicit 0 would not tell.
            m_red = m_green = m_blue = -1;
        }
        return;
    case Word::Pict:
        if ((g.dest != Dest::Text && g.dest != Dest::PicturesOnly) || ch.hidden) {
            enterDestination(Dest::Skip);
            return;
        }
        // Text collected so far must reach the sink before the picture does, or the two would
        // change places.
        flushText();
        if (!enterDestination(Dest::Picture))
            return;
        g.pictureRoot = true;
        m_picture = EmbeddedPicture{};
        m_pictureNibble = -1;
        return;
    case Word::Transparent:
        return;
    case Word::ShapePicture:
        g.shapePictureRoot = true;
        // The count before the group lets a later comparison tell whether the group showed a
        // picture.
        m_picturesBeforeShapePicture = m_picturesShown;
        return;
    case Word::NonShapePicture:
        // Shown only where the \shppict before it showed nothing.
        if (followsShownShapePicture())
            enterDestination(Dest::Skip);
        return;
    case Word::Shape:
    case Word::ShapeInstruction:
    case Word::ShapeResult:
    case Word::PropertyName:
    case Word::PropertyValue:
    case Word::ShapeLeft:
    case Word::ShapeTop:
    case Word::ShapeRight:
    case Word::ShapeBottom:
        shapeWord(info.word, param);
        return;
    case Word::Field:
        if (g.dest == Dest::Text && !ch.hidden) {
            g.fieldRoot = true;
            m_fieldInstruction.clear();
            // A position in the whole text, not in the pending part: 120 characters flushed and 5
            // pending give 125.
            m_fieldTextStart = m_flushedChars + m_pending.size();
        }
        return;
    case Word::FieldInstruction:
        enterDestination(g.dest == Dest::Text && !ch.hidden ? Dest::FieldInstruction : Dest::Skip);
        return;
    case Word::SkipDest:
        enterDestination(Dest::Skip);
        return;
    default:
        break;
    }
    // List words are offered here before the destination blocks below, so a word that listWord()
    // claims goes no further.
    if (listWord(info, hasParam, param))
        return;

    if (g.dest == Dest::FontTable) {
        switch (info.word) {
        case Word::F:
            // Entries may follow one another without groups of their own, so \f also closes the
            // entry before it. This has to happen before the entry number and the collected name
            // are replaced.
            if (m_currentFontEntry >= 0)
                finishFontName();
            m_currentFontEntry = param;
            m_fontName.clear();
            fontEntry(param);
            m_codePageDirty = true;
            return;
        case Word::FCharset:
            if (m_currentFontEntry >= 0)
                fontEntry(m_currentFontEntry).charset = param;
            m_codePageDirty = true;
            return;
        case Word::Cpg:
            if (m_currentFontEntry >= 0)
                fontEntry(m_currentFontEntry).codePage = param;
            m_codePageDirty = true;
            return;
        default:
            return;
        }
    }
    if (g.dest == Dest::ColorTable) {
        // Damaged values are brought into the range of a colour component: 300 becomes 255 and -5
        // becomes 0.
        const int component = std::clamp(param, 0, 255);
        if (info.word == Word::Red)
            m_red = component;
        else if (info.word == Word::Green)
            m_green = component;
        else if (info.word == Word::Blue)
            m_blue = component;
        return;
    }
    if (g.dest == Dest::Picture) {
        using K = DocumentTerms::PictureKind;
        EmbeddedPicture& pic = m_picture;
        switch (info.word) {
        case Word::Blip:
            // Value 0 marks a format that is not kept. The kind then falls back to Png only to
            // hold something, so it means nothing unless known is true.
            pic.known = info.value != 0;
            pic.kind = pic.known ? K(info.value) : K::Png;
            if (pic.kind == K::Wmf)
                pic.mappingMode = param;
            return;
        case Word::PicW:
            pic.nativeWidth = param;
            return;
        case Word::PicH:
            pic.nativeHeight = param;
            return;
        case Word::PicWGoal:
            pic.goalWidth = param;
            return;
        case Word::PicHGoal:
            pic.goalHeight = param;
            return;
        case Word::PicScaleX:
            pic.scaleX = param;
            return;
        case Word::PicScaleY:
            pic.scaleY = param;
            return;
        default:
            return;
        }
    }
    if (g.dest != Dest::Text)
        return;

    // Character formats break out of the switch to reach charsChanged() at the end; paragraph
    // formats, breaks and special characters return, because they leave the run format as it was.
    switch (info.word) {
    case Word::F:
        ch.font = param;
        m_codePageDirty = true;
        break;
    case Word::Plain:
        // The font goes back to -1, the document's default, so the code page may change with it.
        ch = CharState{};
        m_codePageDirty = true;
        break;
    case Word::B:
        ch.bold = on;
        break;
    case Word::I:
        ch.italic = on;
        break;
    case Word::Ul:
        ch.underline = on;
        break;
    case Word::UlNone:
        ch.underline = false;
        break;
    case Word::Strike:
        ch.strike = on;
        break;
    case Word::Super:
        ch.vertical = 1;
        break;
    case Word::Sub:
        ch.vertical = 2;
        break;
    case Word::NoSuperSub:
        ch.vertical = 0;
        break;
    case Word::Up:
        ch.vertical = hasParam && param == 0 ? 0 : 1;
        break;
    case Word::Dn:
        ch.vertical = hasParam && param == 0 ? 0 : 2;
        break;
    case Word::Fs:
        // Half-points: a missing, zero or negative size becomes 24, which is 12 points, and larger
        // ones stop at 3276, or 1638 points.
        ch.halfPoints = hasParam && param > 0 ? std::min(param, 3276) : 24;
        break;
    case Word::Cf:
        ch.foreground = param;
        break;
    case Word::Cb:
    case Word::Highlight:
        ch.background = param;
        break;
    case Word::V:
        // The pending text was collected under the old setting, so it goes out before the flag
        // changes.
        flushText();
        ch.hidden = on;
        break;
    case Word::Pard:
        // The list membership lives in the group beside the paragraph format, so it has to be
        // reset separately. Character formats stay as they are.
        para = ParagraphFormat{};
        g.listOverride = 0;
        g.listLevel = 0;
        g.paragraphNumbering = -1;
        return;
    case Word::Ql:
        para.align = ParagraphFormat::Left;
        return;
    case Word::Qc:
        para.align = ParagraphFormat::Center;
        return;
    case Word::Qr:
        para.align = ParagraphFormat::Right;
        return;
    case Word::Qj:
        para.align = ParagraphFormat::Justify;
        return;
    case Word::Li:
        para.leftIndent = DocumentTerms::paragraphTwips(param);
        return;
    case Word::Ri:
        para.rightIndent = DocumentTerms::paragraphTwips(param);
        return;
    case Word::Fi:
        para.firstIndent = DocumentTerms::paragraphTwips(param);
        return;
    case Word::Sb:
        para.spaceBefore = DocumentTerms::paragraphTwips(param);
        return;
    case Word::Sa:
        para.spaceAfter = DocumentTerms::paragraphTwips(param);
        return;
    case Word::Sl:
        para.lineSpacing = DocumentTerms::paragraphTwips(param);
        return;
    case Word::SlMult:
        para.lineMultiple = on;
        return;
    case Word::InTable:
        para.inTable = true;
        return;
    case Word::Par:
    case Word::Page:
    case Word::Sect:
        if (!ch.hidden) {
            // The separator owed after the last cell is dropped first, so that the line does not
            // end in a tab.
            dropPendingCell();
            paragraphBreak();
        }
        return;
    case Word::Row:
        dropPendingCell();
        paragraphBreak();
        return;
    case Word::Cell:
        // Cells of a row stay on one line, separated by tabs: a table row is one question.
        if (m_pendingCell)
            emitChar(u'\t');
        // The tab is owed rather than written, because only what follows tells whether another
        // cell comes or the row ends.
        m_pendingCell = true;
        return;
    case Word::Line:
        if (!ch.hidden)
            emitChar(0x2028);
        return;
    case Word::Tab:
        if (!ch.hidden)
            emitChar(u'\t');
        return;
    case Word::Symbol:
        if (!ch.hidden)
            emitChar(info.value);
        return;
    default:
        return;
    }
    charsChanged();
}

} // namespace RtfInterpretation

} // namespace Quorvandel
