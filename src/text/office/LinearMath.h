#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace Quorvandel {

// A formula written out as one line of text that keeps its meaning, in the manner of Word's
// linear format: a fraction "a/b", "(a+b)/c", a root "√x", "∛x", "√(n&x)", a sum "∑_(i=1)^n i",
// an integral "∫_0^1 x dx", a limit "lim_(x→0)", a function "sin x", a matrix "a b; c d". Indices
// and exponents stay raised and lowered text, accents and bars are combining characters over their
// letters. The readers of Word's equations and of OpenDocument formulas build their text through
// these pieces, so that both read a formula alike.
namespace LinearMath {

// A stretch of a formula's text in one format.
struct Piece {
    QString text;
    int style = 0; // the reader's number for the format of the text; 0 is the formula's own
    int shift = 0; // as RunFormat::vertical: 0 on the line, 1 raised, 2 lowered
};

// How a part of a formula reads beside others, which decides where it needs brackets.
enum class Shape {
    Term,       // one operand: x, 2x, x², (a+b), √x, |x|
    Fraction,   // a/b: one operand beside + or =, but brackets as a part of another fraction
    Operator,   // ∑_(i=1)^n i, sin x, lim_(x→0): applies to what follows it
    Expression, // several terms: a+b, x y
};

// Whether a blank goes between a part and what stands beside it.
enum class Gap {
    None,
    Word,   // when the neighbour begins (or ends) with a letter, a digit or a bracket
    Always, // an operator's operand follows
};

class Linear {
public:
    Linear() = default;
    // Text as it stands in a formula; its characters give its shape.
    static Linear text(QStringView text, int style);

    bool isEmpty() const { return m_pieces.empty(); }
    const std::vector<Piece>& pieces() const { return m_pieces; }
    QString plainText() const;
    Shape shape() const { return m_shape; }
    void setShape(Shape shape) { m_shape = shape; }
    void setGaps(Gap before, Gap after) {
        m_before = before;
        m_after = after;
    }

    // Sets `next` beside this one, with a blank between them where one of the two asks for it.
    void append(Linear next);

    // The pieces of `next` joined on as they are, and text joined on in a style: the building
    // blocks of the forms below.
    void join(Linear next);
    void join(Piece piece);
    void join(QStringView text, int style) { join(Piece{text.toString(), style, 0}); }
    // In brackets.
    void enclose(QStringView open, QStringView close, int style);
    // Gives every piece on the line the shift; pieces already raised or lowered keep theirs.
    void shift(int shift);

private:
    std::vector<Piece> m_pieces;
    Shape m_shape = Shape::Term;
    Gap m_before = Gap::None;
    Gap m_after = Gap::None;
};

// The forms. `style` is the style of the characters a form adds (brackets, bars, signs).

// a/b, with brackets around a part that is not one term; `stacked` (a binomial's parts one over
// the other without a bar) writes a¦b.
Linear fraction(Linear numerator, Linear denominator, bool stacked, int style);
// The items between their brackets (either may be empty), separated by `separator`.
Linear delimited(QStringView open, std::vector<Linear> items, QStringView separator,
                 QStringView close, int style);
// √x, ∛x, ∜x; other degrees √(n&x). An empty degree is a square root.
Linear radical(Linear degree, Linear radicand, int style);
// ∑_(i=1)^n i: the operator, its limits (either may be empty) and its operand, in brackets when it
// is more than a term. An integral's operand keeps its differential apart: ∫_0^1 x dx. Without an
// operand the form asks for a blank before whatever follows.
Linear naryOperator(QStringView op, Linear lower, Linear upper, Linear operand, int style);
// Indices and exponents as lowered and raised text after the base, or before it.
Linear scripts(Linear base, Linear lower, Linear upper);
Linear prescripts(Linear lower, Linear upper, Linear base);
// An accent over the base as a combining character (a spacing accent such as "^" or "→" is turned
// into its combining form).
Linear accent(Linear base, QStringView mark);
// A bar over (or under) every character of the base.
Linear bar(Linear base, bool above);
// A brace or arrow over or under the base: ⏟(a+b).
Linear groupCharacter(QStringView character, Linear base, int style);
// lim_(x→0): the base with a limit under (or over) it, asking for a blank before what follows.
Linear limit(Linear base, Linear limit, bool under, int style);
// sin x, sin(x+y), lim_(x→0) f(x).
Linear function(Linear name, Linear argument, int style);
// Matrices row by row: cells separated by blanks, rows by "; ".
Linear matrix(std::vector<std::vector<Linear>> rows, int style);
// Lines of equations, separated by `separator` ("; " in an array, a line break between the
// equations of a displayed group).
Linear lines(std::vector<Linear> lines, QStringView separator, int style);

// Whether a character is an operator of the large kind (∑, ∏, ∫, ⋃ ...) that takes limits.
bool isNaryOperator(QStringView text);
// Whether a character is an accent, combining or spacing ("^", "¯", "→").
bool isAccent(QStringView text);

} // namespace LinearMath

} // namespace Quorvandel
