#include "text/ListNumbering.h"

#include "text/ListLabels.h"
#include "text/SymbolTable.h"

#include <algorithm>

namespace Quorvandel {

namespace {

bool isPlaceholder(QChar c) {
    return c.unicode() >= 1 && c.unicode() <= kListLevels;
}

// The bullets of the Wingdings fonts that lists use, by glyph number.
char16_t wingdingsBullet(unsigned char glyph) {
    switch (glyph) {
    case 0x6C:
        return u'●';
    case 0x6E:
        return u'■';
    case 0x71:
        return u'❑';
    case 0x75:
        return u'◆';
    case 0x76:
        return u'❖';
    case 0xA7:
        return u'▪';
    case 0xA8:
        return u'◻';
    case 0xD8:
        return u'➢';
    case 0xFC:
        return u'✓';
    default:
        return u'•';
    }
}

} // namespace

QString bulletText(QStringView text, const QString& face) {
    if (text == u"o")
        return QStringLiteral("◦");
    const bool symbol = SymbolTable::isSymbolEncoded(face, -1);
    const bool wingdings = face.startsWith(QLatin1StringView("Wingdings"), Qt::CaseInsensitive);
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        char16_t unit = c.unicode();
        const bool glyph =
            SymbolTable::isPrivateUseGlyph(unit) || ((symbol || wingdings) && unit < 0x100);
        if (glyph) {
            const auto number = static_cast<unsigned char>(unit & 0xFF);
            unit = wingdings ? wingdingsBullet(number) : SymbolTable::toUnicode(number);
        }
        result += QChar(unit);
    }
    return result;
}

ListItem ListCounters::count(const ListDefinition& definition, int level, int list) {
    const int at = std::clamp(level, 0, kListLevels - 1);
    const ListLevelDefinition& own = definition.levels[std::size_t(at)];
    int& number = m_numbers[std::size_t(at)];
    if (std::optional<int>& restart = m_restarts[std::size_t(at)]) {
        number = *restart;
        restart.reset();
    } else if (m_counted[std::size_t(at)] && number < std::numeric_limits<int>::max()) {
        ++number;
    } else {
        number = own.start;
    }
    m_counted[std::size_t(at)] = true;
    for (int below = at + 1; below < kListLevels; ++below) {
        const int restartedBy = definition.levels[std::size_t(below)].restartedBy;
        if (at < (restartedBy < 0 ? below : restartedBy))
            m_counted[std::size_t(below)] = false;
    }

    ListItem item;
    item.list = list;
    item.level = at;
    item.number = number;
    ListLabel& label = item.label;
    label.repeatLetters = own.repeatLetters;
    label.hang = own.hang;
    const qsizetype self = own.text.indexOf(QChar(char16_t(1 + at)));
    if (own.kind == ListLabel::Bullet || own.kind == ListLevelDefinition::kNoNumber || self < 0) {
        label.kind = ListLabel::Bullet;
        label.bullet = numbersIn(definition, own.text);
    } else {
        label.kind = own.kind;
        label.prefix = numbersIn(definition, QStringView(own.text).first(self));
        label.suffix = numbersIn(definition, QStringView(own.text).sliced(self + 1));
    }
    return item;
}

void ListCounters::restartAt(int level, int number) {
    m_restarts[std::size_t(std::clamp(level, 0, kListLevels - 1))] = number;
}

// The text with each level's number in place of its placeholder; a level not counted yet shows
// its start, as the word processors do.
QString ListCounters::numbersIn(const ListDefinition& definition, QStringView text) const {
    QString result;
    for (const QChar c : text) {
        if (!isPlaceholder(c)) {
            result += c;
            continue;
        }
        const auto level = std::size_t(c.unicode() - 1);
        const ListLevelDefinition& shown = definition.levels[level];
        if (shown.kind == ListLabel::Bullet || shown.kind == ListLevelDefinition::kNoNumber)
            continue;
        const int number = m_counted[level] ? m_numbers[level] : shown.start;
        result += ListLabels::numberText(shown.kind, number, shown.repeatLetters);
    }
    return result;
}

void ListInstances::addDefinition(int id, const ListDefinition& definition) {
    m_definitions[id] = definition;
}

void ListInstances::addInstance(int id, Instance instance) {
    m_declared[id] = std::move(instance);
}

void ListInstances::resolve() {
    std::unordered_map<int, int> shared; // definition → its instances' list
    int lists = 0;
    m_instances.clear();
    for (const auto& [id, declared] : m_declared) {
        Resolved resolved;
        const auto found = m_definitions.find(declared.definition);
        if (found != m_definitions.end())
            resolved.numbering = found->second;
        for (std::size_t at = 0; at < std::size_t(kListLevels); ++at) {
            if (declared.levels[at])
                resolved.numbering.levels[at] = *declared.levels[at];
        }
        resolved.starts = declared.starts;
        const bool ownNumbers =
            std::any_of(declared.starts.begin(), declared.starts.end(),
                        [](const std::optional<int>& start) { return start.has_value(); });
        if (ownNumbers) {
            resolved.counters = ++lists;
        } else {
            int& list = shared[declared.definition];
            if (list == 0)
                list = ++lists;
            resolved.counters = list;
        }
        m_instances.emplace(id, std::move(resolved));
    }
}

const ListLevelDefinition* ListInstances::level(int instance, int level) const {
    const auto found = m_instances.find(instance);
    if (found == m_instances.end())
        return nullptr;
    return &found->second.numbering.levels[std::size_t(std::clamp(level, 0, kListLevels - 1))];
}

std::optional<ListItem> ListInstances::count(int instance, int level) {
    const auto found = m_instances.find(instance);
    if (found == m_instances.end())
        return std::nullopt;
    Resolved& numbered = found->second;
    ListCounters& counters = m_counters[numbered.counters];
    if (!numbered.used) {
        numbered.used = true;
        for (int at = 0; at < kListLevels; ++at) {
            if (const std::optional<int> start = numbered.starts[std::size_t(at)])
                counters.restartAt(at, *start);
        }
    }
    return counters.count(numbered.numbering, level, numbered.counters);
}

} // namespace Quorvandel
