/*
 * Stores each annotation as one element in two parallel lists, cells and values, and maps its move
 * number to the index they share. The indices run from 0 to the count less one without gaps, and
 * each belongs to exactly one key. Adding extends the lists at the end, while taking out compacts
 * them and renumbers the map, so an index obtained earlier may then be stale.
 */
#include "annotations.h"

void StarAnnotations::AddAnnotation(int32_t key, const StarMarks& marks) {
    if (const auto it = m_annotationMap.find(key); it != m_annotationMap.end()) {
        const auto i = static_cast<size_t>(it->second);
        auto& cells = m_annotationCells[i];
        auto& values = m_annotationValues[i];
        cells.insert(cells.end(), marks.cells.begin(), marks.cells.end());
        values.insert(values.end(), marks.values.begin(), marks.values.end());
        return;
    }
    m_annotationCells.push_back(marks.cells);
    m_annotationValues.push_back(marks.values);
    m_annotationMap.emplace(key, m_nAnnotationCount);
    ++m_nAnnotationCount;
}

void StarAnnotations::ClearAnnotations() {
    m_annotationCells.clear();
    m_annotationValues.clear();
    m_nAnnotationCount = 0;
    m_annotationMap.clear();
}

void StarAnnotations::TakeOut(const std::vector<int32_t>& keys, std::vector<StarMarks>* out) {
    std::vector<bool> taken;
    for (const int32_t key : keys) {
        const auto it = m_annotationMap.find(key);
        if (it == m_annotationMap.end())
            continue;
        const auto i = static_cast<size_t>(it->second);
        if (out)
            out->push_back({std::move(m_annotationCells[i]), std::move(m_annotationValues[i])});
        // The count stays unchanged during this loop, so the resize takes effect only once; an
        // empty `taken` afterwards means no key matched.
        taken.resize(static_cast<size_t>(m_nAnnotationCount), false);
        taken[i] = true;
        // Erasing at once makes a repeated key miss on its second lookup, so moved-out lists are
        // not taken again.
        m_annotationMap.erase(it);
    }
    if (taken.empty())
        return;
    // Close up the lists, then number the map's entries again.
    std::vector<int32_t> renumbered(taken.size(), -1);
    // With four annotations and index 1 taken, `renumbered` becomes 0, -1, 1, 2 and `kept` ends at
    // 3.
    size_t kept = 0;
    for (size_t i = 0; i < taken.size(); ++i) {
        if (taken[i])
            continue;
        // Skips moving a list onto itself, which could empty it.
        if (kept != i) {
            m_annotationCells[kept] = std::move(m_annotationCells[i]);
            m_annotationValues[kept] = std::move(m_annotationValues[i]);
        }
        renumbered[i] = static_cast<int32_t>(kept++);
    }
    m_annotationCells.resize(kept);
    m_annotationValues.resize(kept);
    m_nAnnotationCount = static_cast<int32_t>(kept);
    for (auto& [key, index] : m_annotationMap)
        index = renumbered[static_cast<size_t>(index)];
}

std::vector<int32_t> StarAnnotations::KeysInOrder() const {
    std::vector<int32_t> keys(static_cast<size_t>(m_nAnnotationCount), 0);
    for (const auto& [key, index] : m_annotationMap)
        keys[static_cast<size_t>(index)] = key;
    return keys;
}
