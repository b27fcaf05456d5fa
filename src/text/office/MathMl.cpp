#include "text/office/MathMl.h"

#include "text/office/StarMath.h"
#include "text/office/XmlElementWalk.h"
#include "text/office/XmlReader.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace Quorvandel {

namespace MathMl {

namespace {

using namespace LinearMath;
using namespace Qt::Literals::StringLiterals;

constexpr QLatin1StringView kMathMl("http://www.w3.org/1998/Math/MathML");
// Elements nested deeper than this are damage: their tokens join the part around them.
constexpr std::size_t kMaxDepth = 64;
// Large operators of one row that take what follows them as their operand; more read as signs.
constexpr std::size_t kMaxOperators = 64;

enum class Tag {
    Row,
    Token,
    Space,
    Fraction,
    Sqrt,
    Root,
    Sub,
    Sup,
    SubSup,
    Under,
    Over,
    UnderOver,
    MultiScripts,
    PreScripts, // the mark between a base's scripts and its prescripts
    Empty,      // none: a script left out
    Fenced,
    Table,
    TableRow,
    LabeledRow,
    Phantom,
    Action,
};

Tag tagOf(QStringView name) {
    static constexpr struct {
        QStringView name;
        Tag tag;
    } kTags[] = {
        {u"mi", Tag::Token},
        {u"mo", Tag::Token},
        {u"mn", Tag::Token},
        {u"mrow", Tag::Row},
        {u"mtext", Tag::Token},
        {u"ms", Tag::Token},
        {u"mspace", Tag::Space},
        {u"mfrac", Tag::Fraction},
        {u"msqrt", Tag::Sqrt},
        {u"mroot", Tag::Root},
        {u"msub", Tag::Sub},
        {u"msup", Tag::Sup},
        {u"msubsup", Tag::SubSup},
        {u"munder", Tag::Under},
        {u"mover", Tag::Over},
        {u"munderover", Tag::UnderOver},
        {u"mmultiscripts", Tag::MultiScripts},
        {u"mprescripts", Tag::PreScripts},
        {u"none", Tag::Empty},
        {u"mfenced", Tag::Fenced},
        {u"mtable", Tag::Table},
        {u"mtr", Tag::TableRow},
        {u"mlabeledtr", Tag::LabeledRow},
        {u"mphantom", Tag::Phantom},
        {u"maction", Tag::Action},
    };
    for (const auto& known : kTags) {
        if (name == known.name)
            return known.tag;
    }
    return Tag::Row; // math, mstyle, mpadded, menclose, merror, mtd, semantics ...
}

bool isTrue(QStringView value) {
    return value.trimmed() == u"true";
}

// A line thickness of zero: "0", "0pt", "0.0em" ...
bool isZero(QStringView value) {
    bool digits = false;
    for (QChar c : value.trimmed()) {
        if (c.isDigit() && c != u'0')
            return false;
        if (c.isLetter() || c == u'%')
            break;
        digits = digits || c == u'0';
    }
    return digits;
}

// A child read: what it reads as, and what the part around it needs to know of it.
struct Item {
    Tag tag = Tag::Row;
    Linear linear;
    QString token;          // the text of a token
    bool operator_ = false; // the token is an mo
    bool pending = false;   // a large operator whose operand is what follows it in its row
    QString op;
    Linear lower;
    Linear upper;
    std::vector<Linear> cells; // of a table row
};

Item itemOf(Linear linear) {
    Item item;
    item.linear = std::move(linear);
    return item;
}

// What an item reads as on its own: a large operator without its operand asks for a blank
// before what follows.
Linear resolve(Item& item) {
    if (item.pending)
        return naryOperator(item.op, std::move(item.lower), std::move(item.upper), {}, 0);
    return std::move(item.linear);
}

bool isFenceOpening(QStringView token) {
    return token.size() == 1 && token.front().category() == QChar::Punctuation_Open;
}

bool isFenceClosing(QStringView token) {
    return token.size() == 1 && token.front().category() == QChar::Punctuation_Close;
}

bool isBar(QStringView token) {
    return token == u"|" || token == u"‖";
}

// A row's children side by side as they come, each large operator taking the rest of the row as
// its operand. Only what is still needed is kept, however long the row.
class Row {
public:
    void add(Item item) {
        noteFence(item);
        if (m_count++ == 0) {
            m_first = std::move(item); // an only child stays what it is
            return;
        }
        if (m_first) {
            place(std::move(*m_first));
            m_first.reset();
        }
        place(std::move(item));
    }

    Item finish() {
        if (m_first) {
            Item only = std::move(*m_first);
            m_first.reset();
            return only;
        }
        Linear tail;
        while (!m_open.empty()) {
            Open open = std::move(m_open.back());
            m_open.pop_back();
            open.operand.append(std::move(tail));
            tail = naryOperator(open.op, std::move(open.lower), std::move(open.upper),
                                std::move(open.operand), 0);
        }
        m_prefix.append(std::move(tail));
        // "(a+b)": brackets around all of the row make it one term.
        const bool enclosed =
            m_lastIsFence && (isBar(m_fence) ? m_bars == 2 : m_closedAt + 1 == m_count);
        if (enclosed)
            m_prefix.setShape(Shape::Term);
        return itemOf(std::move(m_prefix));
    }

private:
    struct Open {
        QString op;
        Linear lower;
        Linear upper;
        Linear operand;
    };

    void place(Item item) {
        if (item.pending && m_open.size() < kMaxOperators) {
            m_open.push_back({item.op, std::move(item.lower), std::move(item.upper), {}});
            return;
        }
        (m_open.empty() ? m_prefix : m_open.back().operand).append(resolve(item));
    }

    // Follows the brackets of the row: whether the one it begins with closes at its end.
    void noteFence(const Item& item) {
        const std::size_t index = m_count;
        const bool sign = item.operator_ && !item.pending;
        if (index == 0 && sign && (isBar(item.token) || isFenceOpening(item.token)))
            m_fence = item.token;
        m_lastIsFence = false;
        if (m_fence.isEmpty() || !sign)
            return;
        if (isBar(m_fence)) {
            if (item.token == m_fence) {
                ++m_bars;
                m_lastIsFence = index > 0;
            }
        } else if (isFenceOpening(item.token)) {
            ++m_depth;
        } else if (isFenceClosing(item.token)) {
            if (--m_depth == 0 && m_closedAt == 0)
                m_closedAt = index;
            m_lastIsFence = true;
        }
    }

    std::optional<Item> m_first;
    std::size_t m_count = 0;
    Linear m_prefix;
    std::vector<Open> m_open;
    QString m_fence; // the bracket the row begins with
    int m_depth = 0;
    int m_bars = 0;
    std::size_t m_closedAt = 0; // where that bracket closed
    bool m_lastIsFence = false;
};

// An element being read, with what it keeps of its children so far.
struct Frame {
    Tag tag = Tag::Row;
    QString name; // of a token
    bool italic = false;
    bool accent = false;
    bool noBar = false;
    QString open = u"("_s;
    QString close = u")"_s;
    QString separators = u","_s;
    QString text; // of a token
    int children = 0;
    Row row;                 // of a row
    std::vector<Item> parts; // of a structure: its first three children
    Linear extra;            // children a structure has beyond those (damage)
    Linear joined;           // of mfenced
    Linear lower[2];         // of mmultiscripts: after the base and before it
    Linear upper[2];
    int side = 0;
    std::vector<std::vector<Linear>> rows; // of a table
    std::vector<Linear> cells;             // of a table row

    void add(Item item) {
        const int index = children++;
        switch (tag) {
        case Tag::Row:
        case Tag::Sqrt:
            row.add(std::move(item));
            break;
        case Tag::Action: // its first child is the one shown
            if (index == 0)
                parts.push_back(std::move(item));
            break;
        case Tag::Fenced:
            if (index > 0 && !separators.isEmpty())
                joined.join(
                    separators.sliced(std::min<qsizetype>(index - 1, separators.size() - 1), 1), 0);
            joined.join(resolve(item));
            break;
        case Tag::MultiScripts:
            if (index == 0) {
                parts.push_back(std::move(item));
            } else if (item.tag == Tag::PreScripts) {
                side = 1;
                children = 1;
            } else {
                (index % 2 == 1 ? lower[side] : upper[side]).join(resolve(item));
            }
            break;
        case Tag::Table:
            if (item.tag == Tag::TableRow)
                rows.push_back(std::move(item.cells));
            else
                rows.push_back({resolve(item)});
            break;
        case Tag::TableRow:
            cells.push_back(resolve(item));
            break;
        case Tag::LabeledRow: // its first cell is the label
            if (index > 0)
                cells.push_back(resolve(item));
            break;
        case Tag::Fraction:
        case Tag::Root:
        case Tag::Sub:
        case Tag::Sup:
        case Tag::SubSup:
        case Tag::Under:
        case Tag::Over:
        case Tag::UnderOver:
            if (parts.size() < 3)
                parts.push_back(std::move(item));
            else
                extra.append(resolve(item));
            break;
        case Tag::Token:
        case Tag::Space:
        case Tag::PreScripts:
        case Tag::Empty:
        case Tag::Phantom:
            break;
        }
    }

    Linear part(std::size_t index) {
        return index < parts.size() ? resolve(parts[index]) : Linear();
    }
};

// The words set under a limit: lim, max, min ...
bool isLimitWord(QStringView token) {
    static constexpr QStringView kWords[] = {u"lim",     u"liminf", u"limsup", u"lim inf",
                                             u"lim sup", u"max",    u"min",    u"sup",
                                             u"inf",     u"det",    u"gcd"};
    return std::find(std::begin(kWords), std::end(kWords), token) != std::end(kWords);
}

bool isBrace(QStringView token) {
    static constexpr QStringView kBraces[] = {u"⏞", u"⏟", u"⏜", u"⏝", u"⎴", u"⎵"};
    return std::find(std::begin(kBraces), std::end(kBraces), token) != std::end(kBraces);
}

// Token text: white space at the ends dropped and runs of it inside made one blank; invisible
// operators (function application, invisible times) dropped.
QString tokenText(QStringView raw) {
    QString out;
    out.reserve(raw.size());
    bool blank = false;
    for (QChar c : raw.trimmed()) {
        const char16_t u = c.unicode();
        if (u >= 0x2061 && u <= 0x2064)
            continue;
        if (c.isSpace()) {
            blank = true;
            continue;
        }
        if (blank && !out.isEmpty())
            out += u' ';
        blank = false;
        out += c;
    }
    return out;
}

class Reader {
public:
    explicit Reader(XmlReader& xml)
        : m_xml(xml) {}

    Linear read() {
        m_frames.emplace_back();
        walkElement(
            m_xml, [this] { return start(); }, [this] { end(); },
            [this] {
                if (m_overflow == 0 && m_frames.back().tag == Tag::Token)
                    m_frames.back().text += m_xml.text();
            });
        while (m_frames.size() > 1)
            pop();
        Item all = m_frames.front().row.finish();
        Linear out = resolve(all);
        if (out.plainText().trimmed().isEmpty() && !m_source.isEmpty())
            return StarMath::read(m_source);
        return out;
    }

private:
    bool start() {
        if (m_xml.namespaceUri() != kMathMl)
            return true; // read through; only MathML's own text counts
        const QStringView name = m_xml.name();
        if (name == u"annotation") {
            bool starMath = false;
            for (const XmlAttribute& attribute : m_xml.attributes()) {
                if (attribute.name() == u"encoding")
                    starMath = attribute.value().startsWith(u"StarMath", Qt::CaseInsensitive);
            }
            const QString text = m_xml.readElementText(XmlReader::IncludeChildElements);
            if (starMath && m_source.isEmpty())
                m_source = text;
            return false;
        }
        if (name == u"annotation-xml") {
            m_xml.skipCurrentElement();
            return false;
        }
        const Tag tag = tagOf(name);
        if (m_overflow > 0 || m_frames.size() >= kMaxDepth) {
            if (tag == Tag::Token) {
                const QString text = m_xml.readElementText(XmlReader::IncludeChildElements);
                m_frames.back().add(token(name, text, false));
                return false;
            }
            ++m_overflow;
            return true;
        }
        Frame frame;
        frame.tag = tag;
        const XmlAttributes a = m_xml.attributes();
        if (tag == Tag::Token) {
            frame.name = name.toString();
            frame.italic = a.value(QLatin1StringView("mathvariant")).contains(u"italic");
        } else if (tag == Tag::Fraction) {
            frame.noBar = isZero(a.value(QLatin1StringView("linethickness")));
        } else if (tag == Tag::Over || tag == Tag::UnderOver) {
            frame.accent = isTrue(a.value(QLatin1StringView("accent")));
        } else if (tag == Tag::Fenced) {
            if (a.hasAttribute(QLatin1StringView("open")))
                frame.open = a.value(QLatin1StringView("open")).trimmed().toString();
            if (a.hasAttribute(QLatin1StringView("close")))
                frame.close = a.value(QLatin1StringView("close")).trimmed().toString();
            if (a.hasAttribute(QLatin1StringView("separators"))) {
                frame.separators = a.value(QLatin1StringView("separators")).toString();
                frame.separators.remove(u' ');
            }
        }
        m_frames.push_back(std::move(frame));
        return true;
    }

    void end() {
        if (m_xml.namespaceUri() != kMathMl)
            return;
        if (m_overflow > 0)
            --m_overflow;
        else if (m_frames.size() > 1)
            pop();
    }

    void pop() {
        Frame frame = std::move(m_frames.back());
        m_frames.pop_back();
        if (std::optional<Item> item = build(frame))
            m_frames.back().add(std::move(*item));
    }

    static Item token(QStringView name, QStringView raw, bool italic) {
        Item item;
        item.tag = Tag::Token;
        item.token = tokenText(raw);
        if (name == u"mo") {
            item.operator_ = true;
            if (isNaryOperator(item.token)) {
                item.pending = true;
                item.op = item.token;
                return item;
            }
        } else if (name == u"ms") {
            item.token = u'"' + item.token + u'"';
        }
        item.linear = Linear::text(item.token, 0);
        // A word set upright is a function's name (sin, log); text stands apart from its
        // neighbours too.
        const bool word = item.token.size() > 1 && !item.token.front().isSurrogate();
        if ((name == u"mi" && !italic && word) || name == u"mtext")
            item.linear.setGaps(Gap::Word, Gap::Word);
        return item;
    }

    static std::optional<Item> build(Frame& f) {
        switch (f.tag) {
        case Tag::Token:
            return token(f.name, f.text, f.italic);
        case Tag::Space:
            return itemOf(Linear::text(u" ", 0));
        case Tag::Row:
            return f.row.finish();
        case Tag::Action:
            if (f.parts.empty())
                return std::nullopt;
            return std::move(f.parts.front());
        case Tag::Phantom:
            return std::nullopt;
        case Tag::Fraction: {
            Linear numerator = f.part(0);
            return withExtra(fraction(std::move(numerator), f.part(1), f.noBar, 0), f);
        }
        case Tag::Sqrt: {
            Item inside = f.row.finish();
            return itemOf(radical({}, resolve(inside), 0));
        }
        case Tag::Root: {
            Linear base = f.part(0);
            return withExtra(radical(f.part(1), std::move(base), 0), f);
        }
        case Tag::Sub:
        case Tag::Sup:
        case Tag::SubSup:
        case Tag::Under:
        case Tag::Over:
        case Tag::UnderOver:
            return scripted(f);
        case Tag::MultiScripts: {
            Linear after = scripts(f.part(0), std::move(f.lower[0]), std::move(f.upper[0]));
            return itemOf(
                prescripts(std::move(f.lower[1]), std::move(f.upper[1]), std::move(after)));
        }
        case Tag::PreScripts:
        case Tag::Empty: {
            Item mark;
            mark.tag = f.tag;
            return mark;
        }
        case Tag::Fenced: {
            std::vector<Linear> items;
            items.push_back(std::move(f.joined));
            return itemOf(delimited(f.open, std::move(items), {}, f.close, 0));
        }
        case Tag::TableRow:
        case Tag::LabeledRow: {
            Item row;
            row.tag = Tag::TableRow;
            row.cells = std::move(f.cells);
            return row;
        }
        case Tag::Table:
            return itemOf(matrix(std::move(f.rows), 0));
        }
        return std::nullopt;
    }

    // Children a structure should not have follow what it reads as.
    static Item withExtra(Linear linear, Frame& f) {
        linear.append(std::move(f.extra));
        return itemOf(std::move(linear));
    }

    // A base with scripts, limits or an accent over or under it.
    static Item scripted(Frame& f) {
        Item base = f.parts.empty() ? Item() : std::move(f.parts.front());
        const bool under = f.tag == Tag::Sub || f.tag == Tag::Under;
        const bool over = f.tag == Tag::Sup || f.tag == Tag::Over;
        const QString lowerToken = !over && f.parts.size() > 1 ? f.parts[1].token : QString();
        const std::size_t upperIndex = over ? 1 : 2;
        const QString upperToken =
            !under && f.parts.size() > upperIndex ? f.parts[upperIndex].token : QString();
        Linear lower = over ? Linear() : f.part(1);
        Linear upper = under ? Linear() : f.part(upperIndex);
        if (base.pending) {
            if (!lower.isEmpty())
                base.lower = std::move(lower);
            if (!upper.isEmpty())
                base.upper = std::move(upper);
            return base;
        }
        if (isLimitWord(base.token)) {
            Linear out = limit(resolve(base), std::move(lower), true, 0);
            if (!upper.isEmpty())
                out = limit(std::move(out), std::move(upper), false, 0);
            return withExtra(std::move(out), f);
        }
        const bool overUnder = f.tag == Tag::Under || f.tag == Tag::Over || f.tag == Tag::UnderOver;
        if (!overUnder)
            return withExtra(scripts(resolve(base), std::move(lower), std::move(upper)), f);
        Linear out = resolve(base);
        if (lowerToken == u"_" || lowerToken == u"\u0332" || lowerToken == u"‾" ||
            lowerToken == u"¯") {
            out = bar(std::move(out), false);
            lower = {};
        } else if (isBrace(lowerToken)) {
            out = groupCharacter(lowerToken, std::move(out), 0);
            lower = {};
        }
        if (!upperToken.isEmpty() && (f.accent || isAccent(upperToken))) {
            out = accent(std::move(out), upperToken);
            upper = {};
        } else if (isBrace(upperToken)) {
            out = groupCharacter(upperToken, std::move(out), 0);
            upper = {};
        }
        if (!lower.isEmpty())
            out = limit(std::move(out), std::move(lower), true, 0);
        if (!upper.isEmpty())
            out = limit(std::move(out), std::move(upper), false, 0);
        return withExtra(std::move(out), f);
    }

    XmlReader& m_xml;
    std::vector<Frame> m_frames;
    int m_overflow = 0; // elements opened beyond the depth followed
    QString m_source;   // the StarMath annotation
};

} // namespace

bool isMath(const XmlReader& xml) {
    return xml.isStartElement() && xml.name() == u"math" && xml.namespaceUri() == kMathMl;
}

Linear read(XmlReader& xml) {
    return Reader(xml).read();
}

Linear readPart(const QByteArray& part) {
    if (part.isEmpty())
        return {};
    XmlReader xml(part);
    while (xml.readNextStartElement()) {
        if (isMath(xml)) {
            Linear formula = read(xml);
            return xml.hasError() ? Linear() : formula;
        }
        // a formula document wrapped as other OpenDocument documents are
        const QStringView name = xml.name();
        if (name != u"document-content" && name != u"document" && name != u"body" &&
            name != u"formula")
            return {}; // an object of another kind
    }
    return {};
}

} // namespace MathMl

} // namespace Quorvandel
