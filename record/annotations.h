// Star annotations: the star marks made by hand, filed under the number of moves that were on
// the board when they were made, so that replay can lay them again there. They live as long as
// the open record and are saved with it (recordextras.h).
#pragma once

#include "rules/handedit.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

using AnnotationMap = std::unordered_map<int32_t, int32_t>;

class StarAnnotations {
public:
    // Files the marks under key: appended to the annotation already kept there, or as a new one.
    void AddAnnotation(int32_t key, const StarMarks& marks);
    // Drops every annotation.
    void ClearAnnotations();
    // Takes out the annotations filed under `keys` (keys without one are passed over), their
    // marks moved onto the end of `out` in the order of `keys`; the others keep their order.
    // Costs a lookup for each key and, when one is taken, a pass over the annotations.
    void TakeOut(const std::vector<int32_t>& keys, std::vector<StarMarks>* out);
    // The index of the annotation filed under key, or -1 when there is none.
    int32_t IndexOf(int32_t key) const {
        const auto it = m_annotationMap.find(key);
        return it == m_annotationMap.end() ? -1 : it->second;
    }

    int32_t count() const { return m_nAnnotationCount; }
    // The keys of the annotations in the order of their indices: the order they were made in.
    std::vector<int32_t> KeysInOrder() const;
    const AnnotationMap& map() const { return m_annotationMap; }
    const std::vector<CellList>& cellLists() const { return m_annotationCells; }
    const std::vector<ValueList>& valueLists() const { return m_annotationValues; }

    friend bool operator==(const StarAnnotations&, const StarAnnotations&) = default;

private:
    int32_t m_nAnnotationCount = 0;            // also the index the next annotation receives
    AnnotationMap m_annotationMap;             // move number -> annotation index
    std::vector<CellList> m_annotationCells;   // element i: the cells of annotation i
    std::vector<ValueList> m_annotationValues; // element i: one value per cell of annotation i
};
