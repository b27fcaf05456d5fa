/*
 * Turns a formula written as text commands, such as `{a + b} over c`, into a LinearMath::Linear.
 * The parser splits the source into tokens and keeps exactly one of them unread in m_token, on
 * which every choice is made. Control descends from expression() through relation(), sum(),
 * product() and power() to term(), each level binding tighter than the one before, and term() goes
 * back up for groups and arguments. The tables map the notation's words to characters and also
 * decide which level a word belongs to. Malformed input raises no error here: missing parts become
 * empty and stray signs are kept as text.
 */
#include "text/office/StarMath.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <vector>

namespace Quorvandel {

namespace StarMath {

namespace {

using namespace LinearMath;

// Groups nested deeper than this are damage: their words are read one after another.
constexpr int kMaxDepth = 64;

// Both views point at string literals, so a text found in a table stays valid after the token that
// was looked up is gone.
struct Named {
    QStringView name;
    QStringView text;
};

// Matches the exact case, first entry first. An empty result means "not in the table", so no entry
// may have an empty text.
template <std::size_t N>
QStringView find(const Named (&table)[N], QStringView name) {
    for (const Named& entry : table) {
        if (entry.name == name)
            return entry.text;
    }
    return {};
}

// Lower case only: termInside() makes the capitals with toUpper(), so `%ALPHA` and `%Alpha` both
// find "alpha" and give its capital. These names count only after a percent sign.
constexpr Named kGreek[] = {
    {u"alpha", u"α"},   {u"beta", u"β"},       {u"gamma", u"γ"},    {u"delta", u"δ"},
    {u"epsilon", u"ε"}, {u"varepsilon", u"ϵ"}, {u"zeta", u"ζ"},     {u"eta", u"η"},
    {u"theta", u"θ"},   {u"vartheta", u"ϑ"},   {u"iota", u"ι"},     {u"kappa", u"κ"},
    {u"lambda", u"λ"},  {u"mu", u"μ"},         {u"nu", u"ν"},       {u"xi", u"ξ"},
    {u"omicron", u"ο"}, {u"pi", u"π"},         {u"varpi", u"ϖ"},    {u"rho", u"ρ"},
    {u"varrho", u"ϱ"},  {u"sigma", u"σ"},      {u"varsigma", u"ς"}, {u"tau", u"τ"},
    {u"upsilon", u"υ"}, {u"phi", u"φ"},        {u"varphi", u"ϕ"},   {u"chi", u"χ"},
    {u"psi", u"ψ"},     {u"omega", u"ω"},
};

// Words that stand for a character by themselves and take no argument.
constexpr Named kSymbols[] = {
    {u"infinity", u"∞"},  {u"infty", u"∞"},       {u"partial", u"∂"},   {u"nabla", u"∇"},
    {u"emptyset", u"∅"},  {u"exists", u"∃"},      {u"notexists", u"∄"}, {u"forall", u"∀"},
    {u"aleph", u"ℵ"},     {u"Re", u"ℜ"},          {u"Im", u"ℑ"},        {u"wp", u"℘"},
    {u"hbar", u"ℏ"},      {u"lambdabar", u"ƛ"},   {u"dotslow", u"…"},   {u"dotsaxis", u"⋯"},
    {u"dotsvert", u"⋮"},  {u"dotsup", u"⋰"},      {u"dotsdiag", u"⋰"},  {u"dotsdown", u"⋱"},
    {u"leftarrow", u"←"}, {u"rightarrow", u"→"},  {u"uparrow", u"↑"},   {u"downarrow", u"↓"},
    {u"setN", u"ℕ"},      {u"setZ", u"ℤ"},        {u"setQ", u"ℚ"},      {u"setR", u"ℝ"},
    {u"setC", u"ℂ"},      {u"backepsilon", u"∍"}, {u"<?>", u"⬚"},
};

// The loosest binary level. A sign of several characters must be listed in kLong of lex() too:
// without that, `<=` would arrive as `<` followed by `=` and never match its entry here.
constexpr Named kRelations[] = {
    {u"=", u"="},           {u"<>", u"≠"},          {u"neq", u"≠"},      {u"<", u"<"},
    {u">", u">"},           {u"lt", u"<"},          {u"gt", u">"},       {u"<=", u"≤"},
    {u">=", u"≥"},          {u"le", u"≤"},          {u"ge", u"≥"},       {u"leslant", u"⩽"},
    {u"geslant", u"⩾"},     {u"<<", u"≪"},          {u">>", u"≫"},       {u"ll", u"≪"},
    {u"gg", u"≫"},          {u"approx", u"≈"},      {u"sim", u"∼"},      {u"simeq", u"≃"},
    {u"equiv", u"≡"},       {u"prop", u"∝"},        {u"parallel", u"∥"}, {u"ortho", u"⊥"},
    {u"divides", u"∣"},     {u"ndivides", u"∤"},    {u"toward", u"→"},   {u"->", u"→"},
    {u"dlarrow", u"⇐"},     {u"dlrarrow", u"⇔"},    {u"drarrow", u"⇒"},  {u"in", u"∈"},
    {u"notin", u"∉"},       {u"owns", u"∋"},        {u"subset", u"⊂"},   {u"subseteq", u"⊆"},
    {u"supset", u"⊃"},      {u"supseteq", u"⊇"},    {u"nsubset", u"⊄"},  {u"nsubseteq", u"⊈"},
    {u"nsupset", u"⊅"},     {u"nsupseteq", u"⊉"},   {u"prec", u"≺"},     {u"succ", u"≻"},
    {u"preccurlyeq", u"≼"}, {u"succcurlyeq", u"≽"}, {u"precsim", u"≾"},  {u"succsim", u"≿"},
    {u"nprec", u"⊀"},       {u"nsucc", u"⊁"},       {u"def", u"≝"},      {u"transl", u"⊷"},
    {u"intransl", u"⊶"},
};

// The middle binary level. These signs may also stand before a term, as in `-x`, which
// termInside() handles.
constexpr Named kSums[] = {
    {u"+", u"+"},     {u"-", u"-"},        {u"+-", u"±"},    {u"-+", u"∓"},     {u"or", u"∨"},
    {u"union", u"∪"}, {u"setminus", u"∖"}, {u"oplus", u"⊕"}, {u"ominus", u"⊖"}, {u"uplus", u"⊎"},
};

// The tightest binary level, so `a or b and c` groups `b and c` first. `over` and `wideslash` are
// missing because product() builds fractions from them instead of appending a sign.
constexpr Named kProducts[] = {
    {u"*", u"*"},          {u"cdot", u"⋅"},   {u"times", u"×"},        {u"div", u"÷"},
    {u"and", u"∧"},        {u"&", u"∧"},      {u"intersection", u"∩"}, {u"circ", u"∘"},
    {u"odot", u"⊙"},       {u"otimes", u"⊗"}, {u"oslash", u"⊘"},       {u"bslash", u"∖"},
    {u"widebslash", u"∖"}, {u"/", u"/"},
};

// Operators that accept `from` and `to` limits and then an operand. `oper` does the same with a
// sign of the formula's own choice and is tested separately.
constexpr Named kOperators[] = {
    {u"sum", u"∑"},   {u"prod", u"∏"}, {u"coprod", u"∐"}, {u"int", u"∫"},    {u"iint", u"∬"},
    {u"iiint", u"∭"}, {u"lint", u"∮"}, {u"llint", u"∯"},  {u"lllint", u"∰"},
};

// The texts are combining characters, and a wide form shares the mark of its narrow one. For
// `overline` and `underline` the entry only makes the word known, since termInside() sends them to
// bar() without the mark.
constexpr Named kAccents[] = {
    {u"acute", u"\u0301"},       {u"grave", u"\u0300"},      {u"breve", u"\u0306"},
    {u"check", u"\u030C"},       {u"circle", u"\u030A"},     {u"dot", u"\u0307"},
    {u"ddot", u"\u0308"},        {u"dddot", u"\u20DB"},      {u"hat", u"\u0302"},
    {u"widehat", u"\u0302"},     {u"tilde", u"\u0303"},      {u"widetilde", u"\u0303"},
    {u"vec", u"\u20D7"},         {u"widevec", u"\u20D7"},    {u"harpoon", u"\u20D1"},
    {u"wideharpoon", u"\u20D1"}, {u"bar", u"\u0305"},        {u"overline", u"\u0305"},
    {u"underline", u"\u0332"},   {u"overstrike", u"\u0336"},
};

// `{` is not here because it only groups; a visible brace is written `lbrace` or `\{`.
constexpr Named kOpenings[] = {
    {u"(", u"("},         {u"[", u"["},       {u"lbrace", u"{"}, {u"langle", u"⟨"},
    {u"lceil", u"⌈"},     {u"lfloor", u"⌊"},  {u"lline", u"|"},  {u"ldline", u"‖"},
    {u"ldbracket", u"⟦"}, {u"lparent", u"("}, {u"lbrack", u"["},
};

// Each of these also ends an expression, through atStop(), so an entry added here can no longer be
// used as an ordinary word inside one.
constexpr Named kClosings[] = {
    {u")", u")"},         {u"]", u"]"},       {u"rbrace", u"}"}, {u"rangle", u"⟩"},
    {u"rceil", u"⌉"},     {u"rfloor", u"⌋"},  {u"rline", u"|"},  {u"rdline", u"‖"},
    {u"rdbracket", u"⟧"}, {u"rparent", u")"}, {u"rbrack", u"]"},
};

// `lim`, `liminf` and `limsup` are handled apart, as they take limits where these take scripts.
constexpr QStringView kFunctions[] = {
    u"sin",    u"cos",    u"tan",    u"cot",    u"sinh",   u"cosh",   u"tanh",
    u"coth",   u"arcsin", u"arccos", u"arctan", u"arccot", u"arsinh", u"arcosh",
    u"artanh", u"arcoth", u"ln",     u"log",    u"exp",
};

// Formatting that the result does not carry: these words, like the alignments below, are dropped
// and the term after them is kept.
constexpr QStringView kFontCommands[] = {u"bold",    u"ital", u"italic", u"nbold",
                                         u"nitalic", u"sans", u"serif",  u"fixed"};
constexpr QStringView kAlignments[] = {u"alignl", u"alignc", u"alignr",
                                       u"alignt", u"alignm", u"alignb"};

template <std::size_t N>
bool contains(const QStringView (&list)[N], QStringView word) {
    return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

// The text comes without its quotes, percent sign or backslash; `kind` and `literal` are what
// remember them. A default token is the end of the source.
struct Token {
    enum Kind { End, Word, Number, Text, Symbol, Sign };
    Kind kind = End;
    QString text;
    bool literal = false; // an escaped sign, "\(": the character itself
    // Quoted text and escaped signs never match, so `"over"` in quotes is shown and does not build
    // a fraction.
    bool is(QStringView word) const { return !literal && kind != Text && text == word; }
};

class Parser {
public:
    // The source is only viewed and must outlive the parser. Reading the first token here sets up
    // the rule the other methods rely on: m_token is the next token not yet used.
    explicit Parser(QStringView source)
        : m_source(source) {
        advance();
    }

    // expression() returns at the end or at a token it may not take. Whatever that token is, it is
    // consumed below, which is what makes this loop finish.
    Linear read() {
        std::vector<Linear> rows;
        Linear row;
        for (;;) {
            row.append(expression());
            if (m_token.kind == Token::End)
                break;
            if (m_token.is(u"newline")) {
                rows.push_back(std::move(row));
                // The row was moved from, so it is given a fresh value before more is appended.
                row = Linear();
            } else {
                // A sign that closes nothing here reads as itself.
                row.append(Linear::text(m_token.text, 0));
            }
            advance();
        }
        rows.push_back(std::move(row));
        return lines(std::move(rows), u"; ", 0);
    }

private:
    void advance() { m_token = lex(); }

    // Past the end this returns an End token again and again without moving, so an extra advance()
    // there does no harm.
    Token lex() {
        Token token;
        while (m_at < m_source.size() && m_source[m_at].isSpace())
            ++m_at;
        if (m_at >= m_source.size())
            return token;
        const QChar c = m_source[m_at];
        const qsizetype from = m_at;
        if (c == u'"') {
            const qsizetype close = m_source.indexOf(u'"', m_at + 1);
            // A quote that is never closed takes the rest of the source.
            const qsizetype end = close < 0 ? m_source.size() : close;
            token.kind = Token::Text;
            token.text = m_source.sliced(m_at + 1, end - m_at - 1).toString();
            m_at = close < 0 ? end : end + 1;
            return token;
        }
        if (c == u'%') {
            ++m_at;
            while (m_at < m_source.size() && m_source[m_at].isLetterOrNumber())
                ++m_at;
            token.kind = Token::Symbol;
            token.text = m_source.sliced(from + 1, m_at - from - 1).toString();
            return token;
        }
        // A backslash as the very last character has nothing to escape and falls through to become
        // a plain sign.
        if (c == u'\\' && m_at + 1 < m_source.size()) {
            token.kind = Token::Sign;
            token.literal = true;
            token.text = m_source.sliced(m_at + 1, 1).toString();
            m_at += 2;
            return token;
        }
        // Digits may follow the first letter, so `x2` is one word, while `2x` is the number 2 and
        // then the word x. An underscore is no letter, which lets `x_1` split into three tokens.
        if (c.isLetter()) {
            while (m_at < m_source.size() && m_source[m_at].isLetterOrNumber())
                ++m_at;
            token.kind = Token::Word;
            token.text = m_source.sliced(from, m_at - from).toString();
            return token;
        }
        if (c.isDigit()) {
            // A point or comma belongs to the number only when a digit follows: `3.14` is one
            // token, but `3.` is the number 3 and then a sign.
            while (m_at < m_source.size() &&
                   (m_source[m_at].isDigit() ||
                    ((m_source[m_at] == u'.' || m_source[m_at] == u',') &&
                     m_at + 1 < m_source.size() && m_source[m_at + 1].isDigit())))
                ++m_at;
            token.kind = Token::Number;
            token.text = m_source.sliced(from, m_at - from).toString();
            return token;
        }
        token.kind = Token::Sign;
        // Tried before the single character below, otherwise `##` would be read as two cell
        // borders instead of one row border.
        static constexpr QStringView kLong[] = {u"<?>", u"<=", u">=", u"<>", u"<<",
                                                u">>",  u"+-", u"-+", u"->", u"##"};
        for (QStringView sign : kLong) {
            if (m_source.sliced(m_at).startsWith(sign)) {
                token.text = sign.toString();
                m_at += sign.size();
                return token;
            }
        }
        // A character outside the basic plane takes two UTF-16 units, which must stay together to
        // remain valid text.
        const qsizetype size = c.isHighSurrogate() && m_at + 1 < m_source.size() ? 2 : 1;
        token.text = m_source.sliced(m_at, size).toString();
        m_at += size;
        return token;
    }

    // Where an expression ends: the end, a group's or a bracket's close, a cell's border.
    bool atStop() const {
        if (m_token.kind == Token::End)
            return true;
        if (m_token.literal || m_token.kind == Token::Text)
            return false;
        if (m_token.kind != Token::Word && m_token.kind != Token::Sign)
            return false;
        return m_token.text == u"}" || m_token.text == u"right" || m_token.text == u"#" ||
               m_token.text == u"##" || m_token.text == u"newline" || m_token.text == u"from" ||
               m_token.text == u"to" || !find(kClosings, m_token.text).isEmpty();
    }

    // A sign or keyword of one of the binary levels, or nothing.
    template <std::size_t N>
    QStringView binary(const Named (&table)[N]) const {
        if (m_token.literal || m_token.kind == Token::Text || m_token.kind == Token::Symbol)
            return {};
        return find(table, m_token.text);
    }

    // Terms side by side need no sign between them: `a b` is two passes of the loop. Each pass
    // consumes something, because term() takes at least one token whenever atStop() is false.
    Linear expression() {
        Linear out;
        while (!atStop())
            out.append(relation());
        return out;
    }

    Linear relation() {
        Linear out = sum();
        for (QStringView sign = binary(kRelations); !sign.isEmpty(); sign = binary(kRelations)) {
            advance();
            out.append(Linear::text(sign, 0));
            out.append(sum());
        }
        return out;
    }

    Linear sum() {
        Linear out = product();
        // With nothing on the left the sign stays unread; expression() then comes round again and
        // termInside() takes it as a leading sign.
        for (QStringView sign = binary(kSums); !sign.isEmpty() && !out.isEmpty();
             sign = binary(kSums)) {
            advance();
            out.append(Linear::text(sign, 0));
            out.append(product());
        }
        return out;
    }

    // Everything collected so far becomes the numerator. `a + b over c` puts only b on top, `a
    // cdot b over c` puts the whole product there, and `a over b over c` divides the first
    // fraction by c.
    Linear product() {
        Linear out = power();
        for (;;) {
            if (m_token.is(u"over") || m_token.is(u"wideslash")) {
                advance();
                out = fraction(std::move(out), power(), false, 0);
                continue;
            }
            const QStringView sign = binary(kProducts);
            if (sign.isEmpty())
                return out;
            advance();
            out.append(Linear::text(sign, 0));
            out.append(power());
        }
    }

    // Scripts may come in any order, so `x_1^2` and `x^2_1` fill the same two slots, and a
    // repeated one joins what its slot already holds.
    Linear power() {
        Linear base = term();
        Linear lower;
        Linear upper;
        Linear preLower;
        Linear preUpper;
        Linear under;
        Linear over;
        for (;;) {
            Linear* script = nullptr;
            if (m_token.is(u"^") || m_token.is(u"sup") || m_token.is(u"rsup"))
                script = &upper;
            else if (m_token.is(u"_") || m_token.is(u"sub") || m_token.is(u"rsub"))
                script = &lower;
            else if (m_token.is(u"lsup"))
                script = &preUpper;
            else if (m_token.is(u"lsub"))
                script = &preLower;
            else if (m_token.is(u"csup"))
                script = &over;
            else if (m_token.is(u"csub"))
                script = &under;
            if (!script)
                break;
            advance();
            // A script is a single term, which is why the `_1` in `x^2_1` goes to x and not to the
            // 2. `x^-1` still works, since a leading minus takes its operand along.
            script->join(term());
        }
        // Built from the inside out: what stands directly under and over the base first, then the
        // right-hand scripts around that, then the left-hand ones.
        if (!under.isEmpty())
            base = limit(std::move(base), std::move(under), true, 0);
        if (!over.isEmpty())
            base = limit(std::move(base), std::move(over), false, 0);
        base = scripts(std::move(base), std::move(lower), std::move(upper));
        if (!preLower.isEmpty() || !preUpper.isEmpty())
            base = prescripts(std::move(preLower), std::move(preUpper), std::move(base));
        return base;
    }

    // "from x to y" after an operator.
    void limits(Linear& from, Linear& to) {
        for (;;) {
            if (m_token.is(u"from")) {
                advance();
                from = power();
            } else if (m_token.is(u"to")) {
                advance();
                to = power();
            } else {
                return;
            }
        }
    }

    // A bracket's sign after "left" or "right": a sign, a keyword, or "none".
    QString bracket(bool opening) {
        QString sign;
        if (m_token.literal || m_token.kind == Token::Sign)
            sign = m_token.text;
        else if (m_token.is(u"none"))
            sign.clear();
        else
            sign = (opening ? find(kOpenings, m_token.text) : find(kClosings, m_token.text))
                       .toString();
        if (m_token.kind != Token::End)
            advance();
        return sign;
    }

    Linear enclosed(QStringView open, Linear inside, QStringView close) {
        std::vector<Linear> items;
        items.push_back(std::move(inside));
        return delimited(open, std::move(items), {}, close, 0);
    }

    // "{a # b ## c # d}": rows of cells.
    std::vector<std::vector<Linear>> grid() {
        std::vector<std::vector<Linear>> rows(1);
        if (!m_token.is(u"{"))
            return {{power()}};
        advance();
        rows.back().push_back(expression());
        while (m_token.is(u"#") || m_token.is(u"##")) {
            if (m_token.is(u"##"))
                rows.emplace_back();
            advance();
            rows.back().push_back(expression());
        }
        if (m_token.is(u"}"))
            advance();
        return rows;
    }

    // Recursion in the grammar always passes through here, so counting here bounds the stack. At
    // the limit a token becomes its own text, even `{`, and parsing still moves forward.
    Linear term() {
        if (atStop())
            return {};
        if (m_depth >= kMaxDepth) {
            Linear plain = Linear::text(m_token.text, 0);
            advance();
            return plain;
        }
        ++m_depth;
        Linear out = termInside();
        --m_depth;
        return out;
    }

    Linear termInside() {
        // Copied because advance() overwrites m_token, while `word` below keeps viewing this
        // token's text through all the nested parsing.
        const Token token = m_token;
        advance();
        switch (token.kind) {
        case Token::End:
            return {};
        case Token::Number:
            return Linear::text(token.text, 0);
        case Token::Text: {
            Linear text = Linear::text(token.text, 0);
            text.setGaps(Gap::Word, Gap::Word);
            return text;
        }
        case Token::Symbol: {
            QString name = token.text;
            // The prefix goes only if a Greek name remains: `%ialpha` becomes alpha, but `%iota`
            // stays whole because "ota" is not in the table.
            if (name.size() > 1 && name.front() == u'i' &&
                !find(kGreek, QStringView(name).sliced(1)).isEmpty())
                name.remove(0, 1); // %ialpha: the italic letter
            if (const QStringView greek = find(kGreek, name); !greek.isEmpty())
                return Linear::text(greek, 0);
            if (const QStringView greek = find(kGreek, name.toLower()); !greek.isEmpty())
                return Linear::text(greek.toString().toUpper(), 0);
            return Linear::text(name, 0);
        }
        case Token::Sign:
        case Token::Word:
            break;
        }
        if (token.literal)
            return Linear::text(token.text, 0);
        const QStringView word = token.text;
        if (word == u"{") {
            Linear inside = expression();
            // If another stop ended the group, such as a stray `)`, it is left for a caller;
            // read() finally keeps it as text.
            if (m_token.is(u"}"))
                advance();
            return inside;
        }
        if (const QStringView open = find(kOpenings, word); !open.isEmpty()) {
            Linear inside = expression();
            QString close;
            // Any closing bracket will do, so `[0; 1)` keeps its two different signs. Where none
            // follows, the closing sign is empty.
            if (!find(kClosings, m_token.text).isEmpty() && !m_token.literal) {
                close = find(kClosings, m_token.text).toString();
                advance();
            }
            return enclosed(open, std::move(inside), close);
        }
        if (word == u"left") {
            const QString open = bracket(true);
            Linear inside = expression();
            QString close;
            if (m_token.is(u"right")) {
                advance();
                close = bracket(false);
            }
            return enclosed(open, std::move(inside), close);
        }
        if (word == u"abs" || word == u"norm") {
            const QStringView bar = word == u"abs" ? u"|" : u"‖";
            // The argument is a power, so in `abs x^2` the exponent is inside the bars.
            return enclosed(bar, power(), bar);
        }
        if (word == u"fact") {
            Linear out = power();
            out.join(u"!", 0);
            return out;
        }
        // The argument is only a term: in `sqrt x^2` the root covers x, and the exponent is then
        // applied to the root by the power() that called.
        if (word == u"sqrt")
            return radical({}, term(), 0);
        if (word == u"nroot") {
            // Read into a variable first, because C++ does not fix the order in which arguments
            // are evaluated and the degree comes first in the source.
            Linear degree = term();
            return radical(std::move(degree), term(), 0);
        }
        if (word == u"binom") {
            Linear top = term();
            return fraction(std::move(top), term(), true, 0);
        }
        if (word == u"stack") {
            std::vector<Linear> rows;
            // Both `#` and `##` start a new line here, as the grid's rows are flattened into one
            // list.
            for (std::vector<Linear>& row : grid()) {
                for (Linear& cell : row)
                    rows.push_back(std::move(cell));
            }
            return lines(std::move(rows), u"; ", 0);
        }
        if (word == u"matrix")
            return matrix(grid(), 0);
        if (const QStringView op = find(kOperators, word); !op.isEmpty() || word == u"oper") {
            QString sign = op.toString();
            if (word == u"oper") {
                sign = m_token.text;
                advance();
            }
            Linear from;
            Linear to;
            limits(from, to);
            // The operand is one power: in `sum from i to n a b`, only a belongs to the operator
            // and b follows it.
            return naryOperator(sign, std::move(from), std::move(to), power(), 0);
        }
        if (word == u"lim" || word == u"liminf" || word == u"limsup") {
            Linear from;
            Linear to;
            limits(from, to);
            Linear name = Linear::text(word, 0);
            if (!from.isEmpty())
                name = limit(std::move(name), std::move(from), true, 0);
            if (!to.isEmpty())
                name = limit(std::move(name), std::move(to), false, 0);
            return function(std::move(name), power(), 0);
        }
        if (contains(kFunctions, word) || word == u"func") {
            // `func` takes the next token as the name, whatever it is, so its text must be read
            // before advance() replaces it.
            Linear name = Linear::text(word == u"func" ? m_token.text : word.toString(), 0);
            if (word == u"func" && m_token.kind != Token::End)
                advance();
            // sin^2 x: the function's own exponent comes before its argument.
            Linear lower;
            Linear upper;
            while (m_token.is(u"^") || m_token.is(u"_")) {
                Linear& script = m_token.is(u"^") ? upper : lower;
                advance();
                script.join(term());
            }
            name = scripts(std::move(name), std::move(lower), std::move(upper));
            return function(std::move(name), power(), 0);
        }
        if (const QStringView mark = find(kAccents, word); !mark.isEmpty()) {
            Linear base = term();
            if (word == u"overline" || word == u"underline")
                return bar(std::move(base), word == u"overline");
            return accent(std::move(base), mark);
        }
        if (contains(kFontCommands, word) || contains(kAlignments, word) || word == u"nospace")
            return term();
        if (word == u"color" || word == u"font" || word == u"size") {
            // their value: a name, a number (perhaps with a sign), or "rgb r g b"
            if (m_token.is(u"rgb")) {
                // Four tokens: the word `rgb` and its three values.
                for (int i = 0; i < 4 && m_token.kind != Token::End; ++i)
                    advance();
            } else {
                if (m_token.is(u"+") || m_token.is(u"-") || m_token.is(u"*") || m_token.is(u"/"))
                    advance();
                if (m_token.kind != Token::End)
                    advance();
            }
            return term();
        }
        if (word == u"phantom") {
            // Parsed only to move past it; the content is dropped.
            term();
            return {};
        }
        if (word == u"~" || word == u"`")
            return Linear::text(u" ", 0);
        if (word == u"neg") {
            // Binds to one power, so `neg a and b` negates a alone.
            Linear out = Linear::text(u"¬", 0);
            out.append(power());
            return out;
        }
        if (const QStringView symbol = find(kSymbols, word); !symbol.isEmpty())
            return Linear::text(symbol, 0);
        if (!find(kSums, word).isEmpty()) {
            // a sign before a term: -x, +-1
            Linear out = Linear::text(find(kSums, word), 0);
            out.append(power());
            return out;
        }
        // A relation keyword with no left side, as in `{in}`, still gives its sign.
        if (!find(kRelations, word).isEmpty() && token.kind == Token::Word)
            return Linear::text(find(kRelations, word), 0);
        Linear plain = Linear::text(word, 0);
        // An unknown word of several letters is set apart from its neighbours like quoted text;
        // single letters and signs get no such gap.
        if (token.kind == Token::Word && word.size() > 1)
            plain.setGaps(Gap::Word, Gap::Word);
        return plain;
    }

    QStringView m_source;
    // The position just behind m_token, from which lex() reads next.
    qsizetype m_at = 0;
    Token m_token;
    int m_depth = 0;
};

} // namespace

Linear read(QStringView source) {
    return Parser(source).read();
}

} // namespace StarMath

} // namespace Quorvandel
