// The equations of the body, read as linear text.
#include "text/office/OfficeMath.h"
#include "text/office/WordBodyReader.h"

#include <algorithm>

namespace Quorvandel {

namespace {

// Styles an equation may name; runs beyond these take the last one's.
constexpr std::size_t kMaxEquationStyles = 1024;

} // namespace

void WordBodyReader::readEquation() {
    std::vector<EquationStyle> styles(1); // the surroundings': the paragraph's own format
    const LinearMath::Linear equation = OfficeMath::read(m_xml, [&](XmlReader& xml) {
        EquationStyle style;
        WordPropertyReader::Extras extras;
        m_properties.readRun(xml, style.direct, &extras);
        style.styleId = extras.styleId;
        if (styles.size() < kMaxEquationStyles)
            styles.push_back(std::move(style));
        return int(styles.size()) - 1;
    });
    sendEquation(equation, styles);
}

// Each piece in the format of its run, raised or lowered as the equation places it; the run
// around the equation keeps its own format afterwards.
void WordBodyReader::sendEquation(const LinearMath::Linear& equation,
                                  const std::vector<EquationStyle>& styles) {
    const WordRunProperties around = m_runDirect;
    const QString aroundStyle = m_runExtras.styleId;
    for (const LinearMath::Piece& piece : equation.pieces()) {
        const EquationStyle& style =
            styles[std::clamp<std::size_t>(std::size_t(piece.style), 0, styles.size() - 1)];
        m_runDirect = style.direct;
        m_runExtras.clear();
        m_runExtras.styleId = style.styleId;
        m_mathShift = piece.shift;
        runFormatChanged();
        if (shown())
            appendText(piece.text);
    }
    m_mathShift = 0;
    m_runDirect = around;
    m_runExtras.clear();
    m_runExtras.styleId = aroundStyle;
    runFormatChanged();
}

} // namespace Quorvandel
