/*
 * Builds a formula as one line of text from the inside out: each form takes finished parts by
 * value, joins their pieces with the signs between them and returns a new part. Shape and gaps
 * travel with a part, and the next form outward reads them to decide on brackets and blanks.
 * Joining carries over neither of the two, so a form joins first and sets them afterwards. Only
 * append looks at the gaps; the forms place their own blanks. Text without characters leaves no
 * piece behind, which is why an empty part can stand for a missing limit, degree or operand.
 */
#include "text/office/LinearMath.h"

#include <QChar>

#include <algorithm>

namespace Quorvandel {

namespace LinearMath {

namespace {

bool isSpace(char32_t c) {
    // The range from U+2000 takes in the typographic blanks such as the thin space, and the
    // zero-width space U+200B as well.
    return c == u' ' || c == u'\t' || c == 0x00A0 || c == 0x2028 || (c >= 0x2000 && c <= 0x200B);
}

// Signs that join or separate terms. A few mathematical symbols are operands themselves.
bool isOperatorSign(char32_t c) {
    // Unicode files these five under mathematical symbols too, so they have to be sorted out
    // before the category test in the default branch; otherwise "2∞" would count as several terms.
    switch (c) {
    case 0x221E: // ∞
    case 0x2202: // ∂
    case 0x2207: // ∇
    case 0x2205: // ∅
    case 0x2206: // ∆
        return false;
    // These are punctuation to Unicode, not mathematical symbols, so they are named here; "+",
    // "=", "<" and "×" are found by their category.
    case u'-':
    case u'*':
    case u'/':
    case u',':
    case u';':
    case u':':
    case u'\\':
    case u'&':
    case 0x00B7: // ·
        return true;
    default:
        return (c >= 0x2010 && c <= 0x2015) || QChar::category(c) == QChar::Symbol_Math;
    }
}

bool isMark(char32_t c) {
    // Spacing combining marks are not included, so they count as characters of their own.
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing;
}

bool isOpening(char32_t c) {
    // Bars such as "|" have no direction and belong to neither the opening nor the closing class;
    // to Unicode they are mathematical symbols.
    const QChar::Category category = QChar::category(c);
    return category == QChar::Punctuation_Open || category == QChar::Punctuation_InitialQuote;
}

bool isClosing(char32_t c) {
    const QChar::Category category = QChar::category(c);
    return category == QChar::Punctuation_Close || category == QChar::Punctuation_FinalQuote;
}

// The code points of a text, one after another.
class CodePoints {
public:
    explicit CodePoints(QStringView text)
        : m_text(text) {}
    bool atEnd() const { return m_at >= m_text.size(); }
    qsizetype position() const { return m_at; }
    // Must not be called at the end. A surrogate without its partner comes back as it is, so each
    // call moves on by at least one unit and loops also end on broken text.
    char32_t next() {
        const char16_t unit = m_text[m_at++].unicode();
        if (QChar::isHighSurrogate(unit) && m_at < m_text.size() &&
            QChar::isLowSurrogate(m_text[m_at].unicode()))
            return QChar::surrogateToUcs4(unit, m_text[m_at++].unicode());
        return unit;
    }

private:
    QStringView m_text;
    qsizetype m_at = 0;
};

char32_t firstCodePoint(QStringView text) {
    // The 0 for empty text is no blank, sign, bracket, letter or digit, so callers can test it
    // like any other character.
    return text.isEmpty() ? 0 : CodePoints(text).next();
}

char32_t lastCodePoint(QStringView text) {
    if (text.isEmpty())
        return 0;
    const char16_t last = text.back().unicode();
    if (QChar::isLowSurrogate(last) && text.size() > 1 &&
        QChar::isHighSurrogate(text[text.size() - 2].unicode()))
        return QChar::surrogateToUcs4(text[text.size() - 2].unicode(), last);
    return last;
}

// Text is one term when it has no blank and no sign between terms outside brackets; a comma
// between digits is a decimal comma.
Shape shapeOfText(QStringView text) {
    char32_t before = 0;
    // Signs count only at depth 0: "(a+b)c" is a term, "a+b" is not. The depth stops at 0, so a
    // stray closing bracket cannot hide a later sign: "a)+b" is still an expression.
    int depth = 0;
    for (CodePoints points(text); !points.atEnd();) {
        const char32_t c = points.next();
        // "3,5" stays one term because digits stand on both sides of the comma; "a,b" and "3, 5"
        // become expressions.
        const bool decimal = c == u',' && QChar::isDigit(before) && !points.atEnd() &&
                             QChar::isDigit(text[points.position()].unicode());
        before = c;
        if (isOpening(c))
            ++depth;
        else if (isClosing(c))
            depth = std::max(depth - 1, 0);
        else if (depth == 0 && !decimal && (isSpace(c) || isOperatorSign(c)))
            return Shape::Expression;
    }
    return Shape::Term;
}

// Whether text ends in a word, so that a part asking for a blank before a word gets one.
bool endsWord(char32_t c) {
    return QChar::isLetterOrNumber(c) || isMark(c) || isClosing(c) || c == u'!' || c == 0x2032;
}

bool beginsWord(char32_t c) {
    // The root signs U+221A to U+221C are mathematical symbols rather than letters, so they are
    // named here to get a blank after a word, as in "sin √x".
    return QChar::isLetterOrNumber(c) || isOpening(c) || (c >= 0x221A && c <= 0x221C);
}

char32_t firstOf(const Linear& linear) {
    for (const Piece& piece : linear.pieces()) {
        if (!piece.text.isEmpty())
            return firstCodePoint(piece.text);
    }
    return 0;
}

char32_t lastOf(const Linear& linear) {
    for (auto it = linear.pieces().rbegin(); it != linear.pieces().rend(); ++it) {
        if (!it->text.isEmpty())
            return lastCodePoint(it->text);
    }
    return 0;
}

// A part that is not one term goes in brackets as the operand of a fraction.
Linear operand(Linear part, int style) {
    // A fraction is bracketed here as well: a/b over c becomes "(a/b)/c". An empty part stays
    // empty instead of turning into "()".
    if (!part.isEmpty() && part.shape() != Shape::Term)
        part.enclose(u"(", u")", style);
    return part;
}

// Limits, degrees and radicands go without brackets only when they are one letter or one number
// on the line, or in brackets already: "∑_(i=1)^n", "√(2x)".
bool isSimple(const Linear& part) {
    const char32_t first = firstOf(part);
    const char32_t last = lastOf(part);
    if (part.shape() == Shape::Term && isOpening(first) && isClosing(last))
        return true;
    // Counts the characters other than combining marks, so an accented x is still one letter.
    // "2.5" passes as a number, since its point comes after a digit and its last character is a
    // digit; "2x" and "2." do not pass.
    int letters = 0;
    bool digitsOnly = true;
    for (const Piece& piece : part.pieces()) {
        // A raised or lowered piece rules the part out, so the root of x² is written with brackets
        // around x² and the exponent cannot seem to belong to the root.
        if (piece.shift != 0)
            return false;
        for (CodePoints points(piece.text); !points.atEnd();) {
            const char32_t c = points.next();
            if (isMark(c))
                continue;
            ++letters;
            if (!(QChar::isDigit(c) || ((c == u'.' || c == u',') && letters > 1)))
                digitsOnly = false;
        }
    }
    return letters == 1 || (digitsOnly && !isClosing(last) && QChar::isDigit(last));
}

Linear simpleOperand(Linear part, int style) {
    if (!part.isEmpty() && !isSimple(part))
        part.enclose(u"(", u")", style);
    return part;
}

bool isIntegral(QStringView op) {
    const char32_t c = firstCodePoint(op);
    return (c >= 0x222B && c <= 0x2233) || (c >= 0x2A0B && c <= 0x2A1C);
}

// Where the differentials at the end of an integral's operand begin ("dx", "dx dy", "ⅆx"); the
// text's length when there are none, or nothing but them would be left before an operator.
qsizetype differentialStart(QStringView text) {
    // Works backwards, one differential a turn. In "x dx dy" the start moves from 7 to 5 and then
    // to 2, where only "x" and a blank are left before it.
    qsizetype start = text.size();
    for (;;) {
        qsizetype end = start;
        while (end > 0 && isSpace(text[end - 1].unicode()))
            --end;
        if (end < 2 || !QChar::isLetter(text[end - 1].unicode()))
            break;
        const char16_t d = text[end - 2].unicode();
        if (d != u'd' && d != 0x2146)
            break;
        start = end - 2;
    }
    if (start == text.size())
        return start;
    // In "x+dx" the sign before the differential would be left without its right side, so the
    // text's length is returned and nothing is split off.
    qsizetype rest = start;
    while (rest > 0 && isSpace(text[rest - 1].unicode()))
        --rest;
    if (rest > 0 && isOperatorSign(text[rest - 1].unicode()))
        return text.size();
    return start;
}

// Splits a part at a position of its text: the pieces after it are taken out and returned.
Linear splitOff(Linear& part, qsizetype at) {
    // Both halves start with the default shape and gaps, so a caller that goes on using them has
    // to set the shape again.
    Linear head;
    Linear tail;
    qsizetype seen = 0;
    for (const Piece& piece : part.pieces()) {
        const QStringView text = piece.text;
        // The position counts UTF-16 units over all pieces together. With the pieces "x " and "dx"
        // and a position of 2, the cuts are 2 and 0: the first piece goes whole to the head, the
        // second whole to the tail.
        const qsizetype cut = std::clamp<qsizetype>(at - seen, 0, text.size());
        head.join(Piece{text.first(cut).toString(), piece.style, piece.shift});
        tail.join(Piece{text.sliced(cut).toString(), piece.style, piece.shift});
        seen += text.size();
    }
    // Replaced only after the loop, which reads views into the pieces of the part.
    part = std::move(head);
    return tail;
}

// Gives 0 for a character without a combining form. isAccent relies on that, so a character added
// here is also recognised as an accent there, and the MathML reader then sets it over its base
// instead of writing it as a limit.
char16_t combiningAccent(char32_t mark) {
    switch (mark) {
    case u'^':
    case 0x02C6:
        return 0x0302;
    case u'~':
    case 0x02DC:
        return 0x0303;
    case 0x00AF:
    case 0x02C9:
    case 0x203E:
        return 0x0305;
    case 0x02D9:
        return 0x0307;
    case 0x00A8:
        return 0x0308;
    case 0x02C7:
        return 0x030C;
    case 0x00B4:
    case 0x02CA:
        return 0x0301;
    case u'`':
    case 0x02CB:
        return 0x0300;
    case 0x02D8:
        return 0x0306;
    case 0x02DA:
        return 0x030A;
    case 0x2192:
        return 0x20D7;
    case 0x2190:
        return 0x20D6;
    case 0x2194:
        return 0x20E1;
    case 0x21C0:
        return 0x20D1;
    case 0x21BC:
        return 0x20D0;
    case u'_':
        return 0x0332;
    default:
        return 0;
    }
}

// Bars stretch over the whole base; other accents stand over its last letter.
bool coversAll(char16_t mark) {
    // The two double bars do not come out of combiningAccent; they get here only when the mark was
    // given in its combining form.
    return mark == 0x0305 || mark == 0x0332 || mark == 0x033F || mark == 0x0333;
}

// Every character of the text followed by the mark (after the marks it has already).
QString markEach(QStringView text, QStringView mark) {
    QString out;
    out.reserve(text.size() * 2);
    for (CodePoints points(text); !points.atEnd();) {
        const qsizetype from = points.position();
        const char32_t c = points.next();
        // The probe reads ahead, and the position follows it only over marks, so the first
        // character that is not a mark is left for the next turn.
        for (CodePoints probe = points; !probe.atEnd() && isMark(probe.next());)
            points = probe;
        out.append(text.sliced(from, points.position() - from));
        // Blanks get no mark, nor does a mark at the very start of the text, which has no letter
        // to stand on.
        if (!isSpace(c) && !isMark(c))
            out.append(mark);
    }
    return out;
}

Linear withMark(Linear base, QStringView mark, bool everyCharacter) {
    // The pieces can only be read from outside the class, so a changed copy is joined into a new
    // part. That drops the shape, which is set again at the end, and the gaps, which stay at none.
    std::vector<Piece> pieces = base.pieces();
    if (everyCharacter) {
        for (Piece& piece : pieces)
            piece.text = markEach(piece.text, mark);
    } else {
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
            if (!it->text.isEmpty()) {
                it->text.append(mark);
                break;
            }
        }
    }
    Linear out;
    for (Piece& piece : pieces)
        out.join(std::move(piece));
    out.setShape(base.shape());
    return out;
}

} // namespace

Linear Linear::text(QStringView text, int style) {
    Linear out;
    // Empty text gives a part without pieces. Since the join functions drop empty text too,
    // isEmpty() is true exactly when there is nothing to write.
    if (text.isEmpty())
        return out;
    out.m_pieces.push_back({text.toString(), style, 0});
    out.m_shape = shapeOfText(text);
    return out;
}

QString Linear::plainText() const {
    QString out;
    for (const Piece& piece : m_pieces)
        out += piece.text;
    return out;
}

void Linear::append(Linear next) {
    if (next.isEmpty())
        return;
    // Taken over whole, with shape and gaps, so a row that begins with an empty part keeps what
    // its first real part was.
    if (isEmpty()) {
        *this = std::move(next);
        return;
    }
    const char32_t last = lastOf(*this);
    const char32_t first = firstOf(next);
    bool blank = false;
    // A blank already there on either side is enough. For "2" followed by the fraction "1/3", the
    // fraction asks for a gap before it and "2" ends a word, so the result is "2 1/3".
    if (!isSpace(last) && !isSpace(first)) {
        blank = m_after == Gap::Always || next.m_before == Gap::Always ||
                (m_after == Gap::Word && beginsWord(first)) ||
                (next.m_before == Gap::Word && endsWord(last));
    }
    // Two terms that touch stay one term, as "2" and "x" in "2x"; with a blank between them, or
    // with a sign as one of them, they are an expression.
    const Shape shape = !blank && m_shape == Shape::Term && next.m_shape == Shape::Term
                            ? Shape::Term
                            : Shape::Expression;
    // The joined part keeps its own gap before it and takes over the one after `next`, which has
    // to be read before `next` is moved from.
    const Gap after = next.m_after;
    // The blank takes the style of the piece before it but stands on the line, even after an
    // exponent.
    if (blank)
        join(u" ", m_pieces.back().style);
    join(std::move(next));
    m_shape = shape;
    m_after = after;
}

void Linear::join(Linear next) {
    if (next.isEmpty())
        return;
    if (isEmpty()) {
        // Only the pieces move: the shape and gaps of this part stay as they were, even when it
        // was empty.
        m_pieces = std::move(next.m_pieces);
        return;
    }
    auto it = next.m_pieces.begin();
    Piece& last = m_pieces.back();
    // Text of the same format grows the last piece instead of starting a new one. This has to come
    // before the insert, which can move the pieces and leave `last` dangling.
    if (last.style == it->style && last.shift == it->shift) {
        last.text += it->text;
        ++it;
    }
    m_pieces.insert(m_pieces.end(), std::make_move_iterator(it),
                    std::make_move_iterator(next.m_pieces.end()));
}

void Linear::join(Piece piece) {
    if (piece.text.isEmpty())
        return;
    if (!m_pieces.empty() && m_pieces.back().style == piece.style &&
        m_pieces.back().shift == piece.shift)
        m_pieces.back().text += piece.text;
    else
        m_pieces.push_back(std::move(piece));
}

void Linear::enclose(QStringView open, QStringView close, int style) {
    // Built as a new part, so the gaps fall back to none: a fraction in brackets no longer asks
    // for blanks around it.
    Linear out = text(open, style);
    out.join(std::move(*this));
    out.join(close, style);
    *this = std::move(out);
    m_shape = Shape::Term;
}

void Linear::shift(int shift) {
    for (Piece& piece : m_pieces) {
        if (piece.shift == 0)
            piece.shift = shift;
    }
}

Linear fraction(Linear numerator, Linear denominator, bool stacked, int style) {
    Linear out = operand(std::move(numerator), style);
    out.join(stacked ? u"¦" : u"/", style);
    out.join(operand(std::move(denominator), style));
    out.setShape(Shape::Fraction);
    // "2 1/3" is not "21/3", nor "1/2 x" "1/2x".
    out.setGaps(Gap::Word, Gap::Word);
    return out;
}

Linear delimited(QStringView open, std::vector<Linear> items, QStringView separator,
                 QStringView close, int style) {
    // Read before the items are moved out below. It matters only when both brackets are empty: a
    // single item then keeps its shape, and several items are an expression.
    const Shape inside = items.size() == 1 ? items.front().shape() : Shape::Expression;
    Linear out = Linear::text(open, style);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out.join(separator, style);
        out.join(std::move(items[i]));
    }
    out.join(close, style);
    out.setShape(open.isEmpty() && close.isEmpty() ? inside : Shape::Term);
    return out;
}

Linear radical(Linear degree, Linear radicand, int style) {
    // Compared without the blanks at its ends, so a degree written " 3 " still gives "∛".
    const QString index = degree.plainText().trimmed();
    const char16_t* sign = nullptr;
    if (index.isEmpty() || index == u"2")
        sign = u"√";
    else if (index == u"3")
        sign = u"∛";
    else if (index == u"4")
        sign = u"∜";
    Linear out;
    if (sign) {
        out = Linear::text(sign, style);
        out.join(simpleOperand(std::move(radicand), style));
    } else {
        // These brackets already hold the degree and the radicand together, so the radicand is
        // joined without any of its own.
        out = Linear::text(u"√(", style);
        out.join(std::move(degree));
        out.join(u"&", style);
        out.join(std::move(radicand));
        out.join(u")", style);
    }
    // The root sign is a mathematical symbol, so text() makes an expression of it. As a term, a
    // root can stand in a fraction or after a factor without brackets.
    out.setShape(Shape::Term);
    return out;
}

Linear naryOperator(QStringView op, Linear lower, Linear upper, Linear operandPart, int style) {
    Linear out = Linear::text(op, style);
    // "i=1" is more than one letter or number and becomes "_(i=1)"; "n" becomes plain "^n".
    if (!lower.isEmpty()) {
        out.join(u"_", style);
        out.join(simpleOperand(std::move(lower), style));
    }
    if (!upper.isEmpty()) {
        out.join(u"^", style);
        out.join(simpleOperand(std::move(upper), style));
    }
    out.setShape(Shape::Operator);
    if (operandPart.isEmpty()) {
        // The operand is still to come, so append must set a blank before whatever follows, even a
        // sign.
        out.setGaps(Gap::None, Gap::Always);
        return out;
    }
    Linear differential;
    if (isIntegral(op)) {
        const QString text = operandPart.plainText();
        const qsizetype start = differentialStart(text);
        if (start < text.size()) {
            // For "x dx" the start is 2 and the end 1, so the blank between operand and
            // differential belongs to neither; the form writes its own below.
            qsizetype end = start;
            while (end > 0 && isSpace(text[end - 1].unicode()))
                --end;
            // Has to be read before splitOff, which leaves the part with the default shape. "x dx"
            // is an expression because of its blank, but the "x" left over is a term and needs no
            // brackets; "x+1 dx" becomes "(x+1) dx".
            const Shape shape = operandPart.shape();
            differential = splitOff(operandPart, start);
            // The returned tail is the blank itself and is dropped on purpose.
            splitOff(operandPart, end);
            // Without its differential the operand may be one term after all.
            operandPart.setShape(
                shape == Shape::Expression ? shapeOfText(QStringView(text).first(end)) : shape);
        }
    }
    // Fractions and further operators stay without brackets, as in "∑_(i=1)^n 1/i" or one sum
    // inside another.
    if (operandPart.shape() == Shape::Expression)
        operandPart.enclose(u"(", u")", style);
    // A differential may follow the integral in the row rather than end its operand.
    if (isIntegral(op))
        out.setGaps(Gap::None, Gap::Word);
    // Joined rather than appended, so exactly one blank is written whatever gaps the operand asks
    // for.
    if (!operandPart.isEmpty()) {
        out.join(u" ", style);
        out.join(std::move(operandPart));
    }
    if (!differential.isEmpty()) {
        out.join(u" ", style);
        out.join(std::move(differential));
    }
    return out;
}

Linear scripts(Linear base, Linear lower, Linear upper) {
    lower.shift(2);
    upper.shift(1);
    Linear out = std::move(base);
    // Scripts do not change how the base reads: x² is still a term. Because the result grows out
    // of the base, it also keeps the base's gaps, so a function's name with an exponent is still
    // set apart from its argument.
    const Shape shape = out.isEmpty() ? Shape::Term : out.shape();
    out.join(std::move(lower));
    out.join(std::move(upper));
    out.setShape(shape);
    return out;
}

Linear prescripts(Linear lower, Linear upper, Linear base) {
    lower.shift(2);
    upper.shift(1);
    // Read before the base is moved from; the result starts with the scripts, whose shape says
    // nothing about the whole.
    const Shape shape = base.isEmpty() ? Shape::Term : base.shape();
    Linear out = std::move(lower);
    out.join(std::move(upper));
    out.join(std::move(base));
    out.setShape(shape);
    return out;
}

Linear accent(Linear base, QStringView mark) {
    // An empty base has to leave here, since the code below takes the style of its last piece.
    if (base.isEmpty() || mark.isEmpty())
        return base;
    const char32_t given = firstCodePoint(mark);
    QString combining;
    // A combining mark is used as given, with all its characters; a spacing one is looked up by
    // its first character alone, so "^" becomes U+0302.
    if (isMark(given))
        combining = mark.toString();
    else if (const char16_t known = combiningAccent(given))
        combining = QChar(known);
    if (combining.isEmpty()) {
        // A mark without a combining form stands after its base.
        const int style = base.pieces().back().style;
        base.join(mark, style);
        return base;
    }
    // "→" over "AB" ends up on the B only, while "¯" is put on both letters.
    return withMark(std::move(base), combining, coversAll(combining.front().unicode()));
}

Linear bar(Linear base, bool above) {
    return withMark(std::move(base), above ? u"\u0305" : u"\u0332", true);
}

Linear groupCharacter(QStringView character, Linear base, int style) {
    Linear out = Linear::text(character, style);
    // A fraction gets brackets too, so it stays visible how far the brace or arrow reaches.
    out.join(operand(std::move(base), style));
    out.setShape(Shape::Term);
    return out;
}

Linear limit(Linear base, Linear limitPart, bool under, int style) {
    Linear out = std::move(base);
    // Can be applied twice to set one limit under and one over the base: the second call joins its
    // "^" after the "_" part of the first. Without a limit the base still becomes an operator.
    if (!limitPart.isEmpty()) {
        out.join(under ? u"_" : u"^", style);
        out.join(simpleOperand(std::move(limitPart), style));
    }
    out.setShape(Shape::Operator);
    out.setGaps(Gap::None, Gap::Always);
    return out;
}

Linear function(Linear name, Linear argument, int style) {
    if (name.isEmpty())
        return argument;
    Linear out = std::move(name);
    out.setShape(Shape::Operator);
    if (argument.isEmpty()) {
        // The argument may follow later in the row, so the name asks for a blank before it.
        out.setGaps(Gap::None, Gap::Always);
        return out;
    }
    // Three cases: "x+y" gives "sin(x+y)", an argument already in brackets follows directly as in
    // "f(x)", and anything else gets a blank as in "sin x".
    if (argument.shape() == Shape::Expression)
        argument.enclose(u"(", u")", style);
    else if (!(argument.shape() == Shape::Term && isOpening(firstOf(argument))))
        out.join(u" ", style);
    out.join(std::move(argument));
    // The name may have asked for a blank after it, as a limit does. Its argument is in place now,
    // so that request must not reach the next part of the row.
    out.setGaps(Gap::None, Gap::None);
    return out;
}

Linear matrix(std::vector<std::vector<Linear>> rows, int style) {
    Linear out;
    std::size_t cells = 0;
    // Overwritten by each cell but used only when there is exactly one, so a matrix of one cell
    // reads as that cell does.
    Shape single = Shape::Term;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0)
            out.join(u"; ", style);
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            Linear cell = std::move(rows[r][c]);
            single = cell.shape();
            // A blank inside a cell would read as the border of two.
            if (cell.plainText().contains(u' '))
                cell.enclose(u"(", u")", style);
            if (c > 0)
                out.join(u" ", style);
            // The rows {a, b+c} and {1 2, d} come out as "a b+c; (1 2) d": a sign alone needs no
            // brackets, a blank does.
            out.join(std::move(cell));
            ++cells;
        }
    }
    out.setShape(cells == 1 ? single : Shape::Expression);
    return out;
}

Linear lines(std::vector<Linear> parts, QStringView separator, int style) {
    // A single line is passed on untouched, with its shape and gaps; several lines together always
    // count as an expression.
    if (parts.size() == 1)
        return std::move(parts.front());
    Linear out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out.join(separator, style);
        out.join(std::move(parts[i]));
    }
    out.setShape(Shape::Expression);
    return out;
}

bool isNaryOperator(QStringView text) {
    CodePoints points(text.trimmed());
    if (points.atEnd())
        return false;
    const char32_t c = points.next();
    // Exactly one character counts, so a token such as "∑∑" is ordinary text.
    if (!points.atEnd())
        return false;
    // The integral signs that isIntegral knows all lie inside these ranges. Keep it so when
    // changing either: the MathML reader gives an operand only to signs accepted here.
    return c == 0x220F || c == 0x2210 || c == 0x2211 || (c >= 0x222B && c <= 0x2233) ||
           (c >= 0x22C0 && c <= 0x22C3) || (c >= 0x2A00 && c <= 0x2A1C);
}

bool isAccent(QStringView text) {
    CodePoints points(text.trimmed());
    if (points.atEnd())
        return false;
    const char32_t c = points.next();
    // Like the test above, this wants a single character: "^" or U+0302 passes, "^^" does not.
    return points.atEnd() && (isMark(c) || combiningAccent(c) != 0);
}

} // namespace LinearMath

} // namespace Quorvandel
