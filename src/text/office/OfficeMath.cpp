/*
 * Turns an Office Math equation into linear text. Reader walks the elements with a stack of
 * frames: the start of a structure or argument pushes one, text joins the top one, and the end
 * pops it and hands its linear form to the frame below. A structure's arguments are filed under
 * their slots, so build picks them by role and not by their order in the XML. The bottom frame
 * collects the result. readEquationXml finds an equation in a string of XML and reads it the same
 * way, with no run styles.
 */
#include "text/office/OfficeMath.h"

#include "text/office/WordXml.h"
#include "text/office/XmlElementWalk.h"
#include "text/office/XmlReader.h"

#include <algorithm>
#include <vector>

namespace Quorvandel {

namespace OfficeMath {

namespace {

using namespace LinearMath;
using WordXml::Ns;

// Structures nested deeper than this are damage: their text joins the part around them.
constexpr std::size_t kMaxDepth = 64;

// None stands for a run as well as for an unknown element. Neither opens a frame unless slotOf
// knows the name, so the text inside joins the frame already open.
enum class Kind {
    None,
    Math,      // m:oMath
    Paragraph, // m:oMathPara: equations on lines of their own
    Argument,  // m:e, m:num, m:sub ...: a part of a structure
    Fraction,
    Delimiter,
    Radical,
    Nary,
    Sub,
    Sup,
    SubSup,
    PreScripts,
    Accent,
    Bar,
    GroupCharacter,
    LowerLimit,
    UpperLimit,
    Function,
    Matrix,
    MatrixRow,
    EquationArray,
    Box,
    Phantom,
};

// The role under which pop files a finished argument in its structure. Structures share the roles:
// Lower is the subscript of m:sSub as well as the lower bound of m:nary.
enum class Slot { None, Base, Numerator, Denominator, Degree, Lower, Upper, Limit, Name };

Kind kindOf(QStringView name) {
    static constexpr struct {
        QStringView name;
        Kind kind;
    } kKinds[] = {
        {u"r", Kind::None}, // the most frequent, and no structure
        {u"oMath", Kind::Math},
        {u"oMathPara", Kind::Paragraph},
        {u"f", Kind::Fraction},
        {u"d", Kind::Delimiter},
        {u"rad", Kind::Radical},
        {u"nary", Kind::Nary},
        {u"sSub", Kind::Sub},
        {u"sSup", Kind::Sup},
        {u"sSubSup", Kind::SubSup},
        {u"sPre", Kind::PreScripts},
        {u"acc", Kind::Accent},
        {u"bar", Kind::Bar},
        {u"groupChr", Kind::GroupCharacter},
        {u"limLow", Kind::LowerLimit},
        {u"limUpp", Kind::UpperLimit},
        {u"func", Kind::Function},
        {u"m", Kind::Matrix},
        {u"mr", Kind::MatrixRow},
        {u"eqArr", Kind::EquationArray},
        {u"box", Kind::Box},
        {u"borderBox", Kind::Box},
        {u"phant", Kind::Phantom},
    };
    for (const auto& known : kKinds) {
        if (name == known.name)
            return known.kind;
    }
    return Kind::None;
}

// The name alone decides, whatever element it stands in. pop looks at the parent and decides
// whether the argument is filed or simply joins the text.
Slot slotOf(QStringView name) {
    static constexpr struct {
        QStringView name;
        Slot slot;
    } kSlots[] = {
        {u"e", Slot::Base},     {u"num", Slot::Numerator}, {u"den", Slot::Denominator},
        {u"deg", Slot::Degree}, {u"sub", Slot::Lower},     {u"sup", Slot::Upper},
        {u"lim", Slot::Limit},  {u"fName", Slot::Name},
    };
    for (const auto& known : kSlots) {
        if (name == known.name)
            return known.slot;
    }
    return Slot::None;
}

// On unless m:val says off; an element without a value is on.
bool isOn(const XmlAttributes& attributes) {
    const QStringView value = WordXml::attribute(attributes, Ns::Math, u"val");
    return !(value == u"0" || value == u"off" || value == u"false");
}

// What a structure's properties say, with Word's defaults.
struct Properties {
    QString character; // m:chr: the operator, accent or brace
    // Tells an m:chr with an empty value from a missing m:chr. The first passes on an empty
    // character, the second leaves build to use its default, such as ∫ for m:nary.
    bool hasCharacter = false;
    // The three delimiter signs are replaced by whatever value their element has, even an empty
    // one. The defaults stand when the element is missing.
    QString open = QStringLiteral("(");
    QString close = QStringLiteral(")");
    QString separator = QStringLiteral("|");
    bool stacked = false; // a fraction without a bar
    bool hideDegree = false;
    bool hideLower = false;
    bool hideUpper = false;
    bool top = false; // m:pos: a bar or brace over the base
    bool shown = true;
};

// One open structure or argument. Math and Argument gather running content; the other kinds gather
// parts, or rows for a matrix, and their content holds what was found outside an argument.
struct Frame {
    Kind kind = Kind::None;
    Slot slot = Slot::None; // of an argument
    int style = 0;          // of the signs the structure adds
    Properties properties;
    // Kept in document order, and a slot may occur more than once: the m:e elements of a delimiter
    // or an equation array are all filed as Base.
    std::vector<std::pair<Slot, Linear>> parts;
    std::vector<std::vector<Linear>> rows; // of a matrix
    Linear content;                        // text and structures read inside
};

class Reader {
public:
    Reader(XmlReader& xml, const RunStyles& runStyles)
        : m_xml(xml)
        , m_runStyles(runStyles) {}

    Linear read() {
        // This bottom frame stays until the end, since both end and the loop below stop popping at
        // one frame. m_frames.back() is therefore valid throughout the walk.
        m_frames.emplace_back().kind = Kind::Math;
        walkElement(
            m_xml, [this] { return start(); }, [this] { end(); },
            [this] {
                // Text outside m:t and w:t, such as the white space between elements, is left out.
                // Pieces are appended because the reader may give one text in several.
                if (m_inText)
                    m_text += m_xml.text();
            });
        // An equation cut short by damage keeps what was read of it.
        while (m_frames.size() > 1)
            pop();
        return std::move(m_frames.front().content);
    }

private:
    // False when the element was read whole.
    bool start() {
        const QStringView name = m_xml.name();
        switch (WordXml::namespaceOf(m_xml.namespaceUri())) {
        case Ns::Math:
            return startMath(name);
        case Ns::Main:
            return startWord(name);
        case Ns::Compatibility:
            return startAlternate(name);
        default:
            return true; // read through for the equation's own elements inside
        }
    }

    bool startMath(QStringView name) {
        if (name == u"t") {
            beginText(
                m_xml.attributes().value(QLatin1String("http://www.w3.org/XML/1998/namespace"),
                                         QLatin1String("space")) == u"preserve");
            return true;
        }
        // Without the reset, a run that has no w:rPr would take the style of the run before it.
        if (name == u"r") {
            m_runStyle = 0;
            return true;
        }
        // The suffix covers the properties of the various structures (m:fPr, m:dPr, m:naryPr).
        // They go to the top frame, which the structure's own start has just pushed.
        if (name.endsWith(u"Pr")) {
            // m:rPr (a run's math properties) says nothing that changes the text.
            if (name != u"rPr")
                readProperties(m_frames.back());
            else
                m_xml.skipCurrentElement();
            return false;
        }
        const Kind kind = kindOf(name);
        const Slot slot = kind == Kind::None ? slotOf(name) : Slot::None;
        if (kind != Kind::None || slot != Slot::None) {
            // The bottom frame counts towards the limit. With 64 frames open, two more nested
            // structures push nothing and raise m_overflow to 2; their two ends bring it back to 0
            // before a frame is popped again.
            if (m_overflow > 0 || m_frames.size() >= kMaxDepth) {
                ++m_overflow;
            } else {
                Frame frame;
                frame.kind = slot != Slot::None ? Kind::Argument : kind;
                frame.slot = slot;
                // Signs take the style of the surrounding structure until an m:ctrlPr of their own
                // sets another.
                frame.style = m_frames.back().style;
                m_frames.push_back(std::move(frame));
            }
        }
        return true;
    }

    // Word's own elements inside an equation: runs of plain text, tracked changes, formats.
    bool startWord(QStringView name) {
        // The callback has to read the w:rPr to its end, because returning false reports the
        // element as done.
        if (name == u"rPr") {
            m_runStyle = m_runStyles(m_xml);
            return false;
        }
        // Unlike m:t, Word's own text keeps its outer spaces without asking for xml:space.
        if (name == u"t") {
            beginText(true);
        } else if (name == u"r") {
            m_runStyle = 0;
        } else if (name == u"tab") {
            // Deleted text, text moved elsewhere and field instructions are not part of what the
            // equation shows, so they are skipped with their contents.
            addText(u"\t");
        } else if (name == u"del" || name == u"moveFrom" || name == u"delText" ||
                   name == u"instrText" || name == u"delInstrText") {
            m_xml.skipCurrentElement();
            return false;
        }
        return true;
    }

    // Alternate content inside an equation: the first branch is read.
    bool startAlternate(QStringView name) {
        // The first branch is taken whatever it requires. One flag also serves nesting: an inner
        // AlternateContent that had a branch read leaves it set, so the later branches of the
        // outer one are still skipped.
        if (name == u"AlternateContent") {
            m_branchTaken = false;
        } else if (name == u"Choice" || name == u"Fallback") {
            if (m_branchTaken) {
                m_xml.skipCurrentElement();
                return false;
            }
            m_branchTaken = true;
        }
        return true;
    }

    // Undoes what the matching start did. The tests must agree with those in startMath, or a frame
    // would be popped for an element that pushed none and later arguments would land in the wrong
    // structure.
    void end() {
        const Ns ns = WordXml::namespaceOf(m_xml.namespaceUri());
        const QStringView name = m_xml.name();
        if (ns == Ns::Main) {
            if (name == u"t")
                endText();
            return;
        }
        if (ns != Ns::Math)
            return;
        if (name == u"t") {
            endText();
            return;
        }
        if (name == u"r" || (kindOf(name) == Kind::None && slotOf(name) == Slot::None))
            return;
        // Elements beyond the depth limit are the innermost, so they end first and are counted
        // down before a real frame is popped. The bottom frame is left in place.
        if (m_overflow > 0)
            --m_overflow;
        else if (m_frames.size() > 1)
            pop();
    }

    void beginText(bool preserve) {
        m_inText = true;
        m_preserve = preserve;
        m_text.resize(0);
    }

    // A text " x " becomes "x" without xml:space="preserve" and stays as it is with it.
    void endText() {
        if (!m_inText)
            return;
        m_inText = false;
        addText(m_preserve ? QStringView(m_text) : QStringView(m_text).trimmed());
    }

    // Goes to the innermost open frame. That is usually an argument or the equation itself; text
    // directly in a structure is put after the structure by build.
    void addText(QStringView text) {
        m_frames.back().content.append(Linear::text(text, m_runStyle));
    }

    // The children of a structure's properties up to their end.
    void readProperties(Frame& frame) {
        // Each child is read to its end, by skipCurrentElement or by readControlProperties, so the
        // next readNextStartElement finds its sibling and the loop stops at the end of the
        // properties.
        Properties& p = frame.properties;
        while (m_xml.readNextStartElement()) {
            if (WordXml::namespaceOf(m_xml.namespaceUri()) != Ns::Math) {
                m_xml.skipCurrentElement();
                continue;
            }
            const QStringView name = m_xml.name();
            if (name == u"ctrlPr") {
                readControlProperties(frame);
                continue;
            }
            // The attributes are taken while the reader still stands on the start tag; skipping
            // the element moves it on.
            const XmlAttributes attributes = m_xml.attributes();
            const QString value = WordXml::attribute(attributes, Ns::Math, u"val").toString();
            if (name == u"chr") {
                p.character = value;
                p.hasCharacter = true;
            } else if (name == u"begChr") {
                p.open = value;
            } else if (name == u"endChr") {
                p.close = value;
            } else if (name == u"sepChr") {
                p.separator = value;
            } else if (name == u"type") {
                // Other fraction types, such as a skewed or linear one, count as having a bar.
                p.stacked = value == u"noBar";
            } else if (name == u"degHide") {
                p.hideDegree = isOn(attributes);
            } else if (name == u"subHide") {
                p.hideLower = isOn(attributes);
            } else if (name == u"supHide") {
                p.hideUpper = isOn(attributes);
            } else if (name == u"pos") {
                p.top = value == u"top";
            } else if (name == u"show") {
                p.shown = isOn(attributes);
            }
            m_xml.skipCurrentElement();
        }
    }

    // m:ctrlPr: the format of the structure's signs, in a w:rPr (perhaps inside a tracked
    // insertion).
    void readControlProperties(Frame& frame) {
        // The style found is set on the frame itself, so arguments opened after the properties
        // inherit it. Where there are several w:rPr, the last one wins.
        while (m_xml.readNextStartElement()) {
            if (WordXml::namespaceOf(m_xml.namespaceUri()) == Ns::Main) {
                const QStringView name = m_xml.name();
                if (name == u"rPr") {
                    frame.style = m_runStyles(m_xml);
                    // The callback has read the element already; skipping here as well would
                    // swallow the rest of the parent.
                    continue;
                }
                if (name == u"ins" || name == u"moveTo") {
                    while (m_xml.readNextStartElement()) {
                        if (m_xml.name() == u"rPr" &&
                            WordXml::namespaceOf(m_xml.namespaceUri()) == Ns::Main)
                            frame.style = m_runStyles(m_xml);
                        else
                            m_xml.skipCurrentElement();
                    }
                    continue;
                }
            }
            m_xml.skipCurrentElement();
        }
    }

    // The structure ends: what it reads as goes to the part around it.
    void pop() {
        // The frame is moved out and removed before the parent is looked up, so back() is then the
        // parent. At least two frames must be open.
        Frame frame = std::move(m_frames.back());
        m_frames.pop_back();
        Frame& parent = m_frames.back();
        // True for a parent that keeps its arguments apart. An m:num inside m:f is filed as
        // Numerator, while an m:num straight inside m:oMath just adds its text there. A Paragraph
        // is excepted below, as its parts are whole equations.
        const bool parentCollects = parent.kind != Kind::Math && parent.kind != Kind::Argument;
        if (frame.kind == Kind::Argument) {
            if (parentCollects && parent.kind != Kind::Paragraph)
                parent.parts.emplace_back(frame.slot, std::move(frame.content));
            else
                parent.content.append(std::move(frame.content));
            return;
        }
        if (frame.kind == Kind::MatrixRow) {
            // The row's cells were filed as Base when their m:e elements ended. A row outside a
            // matrix reads as a matrix of one row.
            std::vector<Linear> cells = take(frame, Slot::Base);
            if (parent.kind == Kind::Matrix)
                parent.rows.push_back(std::move(cells));
            else
                parent.content.append(matrix({std::move(cells)}, frame.style));
            return;
        }
        Linear built = build(frame);
        // Equations of a paragraph are filed apart so that build can put them on separate lines.
        // An equation nested anywhere else runs on in the text around it.
        if (frame.kind == Kind::Math && parent.kind == Kind::Paragraph)
            parent.parts.emplace_back(Slot::Base, std::move(built));
        else
            parent.content.append(std::move(built));
    }

    // Gives the first part in the slot, or an empty one when it is missing. The part is moved out
    // but its entry stays, so a slot can be asked for once per frame.
    static Linear part(Frame& frame, Slot slot) {
        for (auto& [which, linear] : frame.parts) {
            if (which == slot)
                return std::move(linear);
        }
        return {};
    }

    // Gives the parts of the slot in document order. Empty ones are included, so a matrix row with
    // an empty middle cell still has three cells and its columns stay in line.
    static std::vector<Linear> take(Frame& frame, Slot slot) {
        std::vector<Linear> all;
        for (auto& [which, linear] : frame.parts) {
            if (which == slot)
                all.push_back(std::move(linear));
        }
        return all;
    }

    // Uses the frame up: parts, rows and content are moved out. Math, Argument and MatrixRow
    // return their content as it stands, while the structures go through LinearMath's functions.
    static Linear build(Frame& f) {
        const Properties& p = f.properties;
        const int style = f.style;
        Linear out;
        switch (f.kind) {
        case Kind::None:
        case Kind::Math:
        case Kind::Argument:
        case Kind::MatrixRow:
            return std::move(f.content);
        case Kind::Paragraph:
            // U+2028 is Unicode's line separator, which breaks the line without ending the
            // paragraph. An equation array, further down, is joined with "; " instead and stays on
            // one line.
            out = lines(take(f, Slot::Base), u"\u2028", style);
            break;
        case Kind::Fraction: {
            Linear numerator = part(f, Slot::Numerator);
            out = fraction(std::move(numerator), part(f, Slot::Denominator), p.stacked, style);
            break;
        }
        case Kind::Delimiter:
            out = delimited(p.open, take(f, Slot::Base), p.separator, p.close, style);
            break;
        case Kind::Radical: {
            // A degree marked hidden is dropped even when m:deg has content. The bounds of m:nary
            // are treated the same way.
            Linear degree = p.hideDegree ? Linear() : part(f, Slot::Degree);
            out = radical(std::move(degree), part(f, Slot::Base), style);
            break;
        }
        case Kind::Nary: {
            Linear lower = p.hideLower ? Linear() : part(f, Slot::Lower);
            Linear upper = p.hideUpper ? Linear() : part(f, Slot::Upper);
            out = naryOperator(p.hasCharacter ? QStringView(p.character) : u"∫", std::move(lower),
                               std::move(upper), part(f, Slot::Base), style);
            break;
        }
        case Kind::Sub: {
            Linear base = part(f, Slot::Base);
            out = scripts(std::move(base), part(f, Slot::Lower), {});
            break;
        }
        case Kind::Sup: {
            Linear base = part(f, Slot::Base);
            out = scripts(std::move(base), {}, part(f, Slot::Upper));
            break;
        }
        case Kind::SubSup: {
            Linear base = part(f, Slot::Base);
            Linear lower = part(f, Slot::Lower);
            out = scripts(std::move(base), std::move(lower), part(f, Slot::Upper));
            break;
        }
        case Kind::PreScripts: {
            Linear lower = part(f, Slot::Lower);
            Linear upper = part(f, Slot::Upper);
            out = prescripts(std::move(lower), std::move(upper), part(f, Slot::Base));
            break;
        }
        case Kind::Accent:
            // The default is the combining circumflex, for an m:acc that names no character.
            out =
                accent(part(f, Slot::Base), p.hasCharacter ? QStringView(p.character) : u"\u0302");
            break;
        case Kind::Bar:
            out = bar(part(f, Slot::Base), p.top);
            break;
        case Kind::GroupCharacter:
            out = groupCharacter(p.hasCharacter ? QStringView(p.character) : u"⏟",
                                 part(f, Slot::Base), style);
            break;
        // Both limits are filed in the same slot, as both use m:lim; the flag tells below from
        // above.
        case Kind::LowerLimit:
        case Kind::UpperLimit: {
            Linear base = part(f, Slot::Base);
            out = limit(std::move(base), part(f, Slot::Limit), f.kind == Kind::LowerLimit, style);
            break;
        }
        case Kind::Function: {
            Linear name = part(f, Slot::Name);
            out = function(std::move(name), part(f, Slot::Base), style);
            break;
        }
        // The rows were put together in pop as their m:mr elements ended.
        case Kind::Matrix:
            out = matrix(std::move(f.rows), style);
            break;
        case Kind::EquationArray:
            out = lines(take(f, Slot::Base), u"; ", style);
            break;
        case Kind::Box:
            out = part(f, Slot::Base);
            break;
        case Kind::Phantom:
            // A phantom that is not shown takes up space in Word but has no visible text, so its
            // base is left out.
            if (p.shown)
                out = part(f, Slot::Base);
            break;
        }
        // Text written straight into a structure (damage) follows what the structure shows.
        out.append(std::move(f.content));
        return out;
    }

    XmlReader& m_xml;
    // Held by reference, as the XML reader is, so both must outlive the Reader.
    const RunStyles& m_runStyles;
    std::vector<Frame> m_frames;
    int m_overflow = 0; // structures opened beyond the depth followed
    // Style of the current run, given to its text. The signs a structure adds use Frame::style
    // instead.
    int m_runStyle = 0;
    bool m_inText = false;
    bool m_preserve = false;
    bool m_branchTaken = false;
    QString m_text;
};

} // namespace

Linear read(XmlReader& xml, const RunStyles& runStyles) {
    return Reader(xml, runStyles).read();
}

// Elements around the equation are passed over, and the first m:oMathPara or m:oMath found is the
// one read. Gives an empty result when there is none.
Linear readEquationXml(QStringView equationXml) {
    XmlReader xml(equationXml);
    // Styles are not wanted here, but the w:rPr must still be consumed, as startWord relies on it.
    const RunStyles plain = [](XmlReader& reader) {
        reader.skipCurrentElement();
        return 0;
    };
    while (!xml.atEnd()) {
        if (xml.readNext() != XmlReader::StartElement)
            continue;
        if (WordXml::namespaceOf(xml.namespaceUri()) == Ns::Math &&
            (xml.name() == u"oMathPara" || xml.name() == u"oMath")) {
            Linear equation = read(xml, plain);
            // Damage met up to the end of the equation discards it whole, whereas read keeps what
            // it had gathered. What follows the equation is not looked at.
            return xml.hasError() ? Linear() : equation;
        }
    }
    return {};
}

} // namespace OfficeMath

} // namespace Quorvandel
