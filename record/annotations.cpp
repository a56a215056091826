/*
 * Marks live in two parallel vectors, with a map from key to the index they share, so both
 * vectors, the map and the count must change together.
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
    // Indices run from 0 without gaps, so the count before this step is the slot the two
    // push_backs just filled.
    m_annotationMap.emplace(key, m_nAnnotationCount);
    ++m_nAnnotationCount;
}

void StarAnnotations::ClearAnnotations() {
    m_annotationCells.clear();
    m_annotationValues.clear();
    m_nAnnotationCount = 0;
    m_annotationMap.clear();
}

std::vector<int32_t> StarAnnotations::KeysInOrder() const {
    // Every slot is overwritten, as each index occurs once in the map: filing key 12, then 5,
    // gives {12, 5} whatever the map's own order.
    std::vector<int32_t> keys(static_cast<size_t>(m_nAnnotationCount), 0);
    for (const auto& [key, index] : m_annotationMap)
        keys[static_cast<size_t>(index)] = key;
    return keys;
}
