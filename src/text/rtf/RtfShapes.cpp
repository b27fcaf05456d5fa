// Drawing shapes: Word writes a floating picture, and LibreOffice an anchored one, as a shape
// whose "pib" property holds the picture, with a fallback for readers that know no shapes. The
// picture shows where the shape is anchored, at the shape's size; the fallback only where the
// shape holds no picture.
#include "text/rtf/RtfInterpreter.h"

#include <QLatin1StringView>

namespace Quorvandel {

namespace RtfInterpretation {

void Interpreter::shapeWord(Word word, int param) {
    Group& g = top();
    switch (word) {
    case Word::Shape:
        // A shape in the text, or one of a group of shapes.
        if ((g.dest == Dest::Text || g.dest == Dest::Shape) && !g.chars.hidden &&
            m_shapes.size() < kMaxShapes) {
            g.shapeRoot = true;
            m_shapes.push_back(Shape{});
        }
        return;
    case Word::ShapeInstruction:
        enterDestination(!m_shapes.empty() && (g.dest == Dest::Text || g.dest == Dest::Shape)
                             ? Dest::Shape
                             : Dest::Skip);
        return;
    case Word::ShapeResult: {
        const bool fallbackShown =
            !m_shapes.empty() && !m_shapes.back().pictureShown && g.dest == Dest::Text;
        enterDestination(fallbackShown ? Dest::PicturesOnly : Dest::Skip);
        return;
    }
    case Word::PropertyName:
        if (g.dest == Dest::Shape && enterDestination(Dest::PropertyName)) {
            m_propertyName.clear();
            return;
        }
        enterDestination(Dest::Skip);
        return;
    case Word::PropertyValue:
        enterDestination(g.dest == Dest::Shape && m_propertyName == QLatin1StringView("pib")
                             ? Dest::PicturesOnly
                             : Dest::Skip);
        return;
    default:
        break;
    }
    if (g.dest != Dest::Shape || m_shapes.empty())
        return;
    Shape& shape = m_shapes.back();
    if (word == Word::ShapeLeft)
        shape.left = param;
    else if (word == Word::ShapeTop)
        shape.top = param;
    else if (word == Word::ShapeRight)
        shape.right = param;
    else if (word == Word::ShapeBottom)
        shape.bottom = param;
}

// Whether the group opened last follows, with nothing but blanks between, a \shppict group that
// showed its picture.
bool Interpreter::followsShownShapePicture() const {
    if (!m_shownShapePictureEnd || !m_groupStart || m_groupStart < m_shownShapePictureEnd)
        return false;
    for (const char* p = m_shownShapePictureEnd; p < m_groupStart; ++p) {
        if (*p != ' ' && *p != '\r' && *p != '\n' && *p != '\t')
            return false;
    }
    return true;
}

} // namespace RtfInterpretation

} // namespace Quorvandel
