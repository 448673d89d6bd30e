/*
 * Keeps a candidate list's paging as an item count, a selected index and a vector of page starts;
 * the current page is worked out from these on each call, not stored. Starts come from an
 * application's list, from even division by pageSize, or from a rebuild that begins a page at the
 * selection's offset within a page. Selection and page moves rebuild the starts as they go, and
 * pagesPinned, set by page moves, wraps and moves on a short page, keeps FillLastPage from laying
 * a short page out again.
 */
#include "service/candidate/CandidatePageModel.h"

#include <new>

// A page size of 0 becomes 1, so the divisions and modulos below never divide by zero.
CandidatePageModel::CandidatePageModel(UINT pageSize) : pageSize(pageSize == 0 ? 1 : pageSize) {}

void CandidatePageModel::Clear() {
  itemCount = 0;
  selection = 0;
  pageStarts.clear();
}

// The starts are copied unchecked; the new vector is built before the swap, so on E_OUTOFMEMORY
// the old starts stay.
HRESULT CandidatePageModel::SetPageIndex(const UINT* values, UINT count) {
  if (values == nullptr && count != 0) return E_INVALIDARG;
  try {
    std::vector<UINT> starts(values, values + count);
    pageStarts.swap(starts);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

// With a count of 20 and a page size of 9 this gives 3 pages starting at 0, 9 and 18; the item
// count itself is not changed.
HRESULT CandidatePageModel::SetPageIndexFromCount(UINT count) {
  // One start per P items, each at an item; an empty list keeps its one
  // page, at 0.
  const UINT pages = count == 0 ? 1 : (count - 1) / pageSize + 1;
  try {
    std::vector<UINT> starts(pages);
    for (UINT page = 0; page < pages; ++page) starts[page] = page * pageSize;
    pageStarts.swap(starts);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

// The page is the last one whose start is not above the selection: starts {0, 9, 18} with
// selection 12 give page 1, and a selection past every start gives the last page.
bool CandidatePageModel::CurrentPage(UINT* page) const {
  if (page == nullptr || pageStarts.empty()) return false;
  const size_t count = pageStarts.size();
  for (size_t k = 1; k < count; ++k) {
    if (pageStarts[k] > selection) {
      *page = static_cast<UINT>(k - 1);
      return true;
    }
  }
  *page = static_cast<UINT>(count - 1);
  return true;
}

bool CandidatePageModel::ItemAtRow(UINT row, UINT* item) const {
  UINT page = 0;
  if (item == nullptr || row >= pageSize || !CurrentPage(&page)) return false;
  const uint64_t index = uint64_t{pageStarts[page]} + row;  // a start near 2^32 must not wrap to 0
  if (index >= itemCount) return false;
  *item = static_cast<UINT>(index);
  return true;
}

BOOL CandidatePageModel::RebuildPagesAroundSelection() {
  const uint64_t n = itemCount;
  const uint64_t p = pageSize;
  const uint64_t s = selection;
  if (n < p) return TRUE;
  // A selection past the items would lay out pages up to it, billions of
  // them for an index an application set.
  if (s >= n) return FALSE;

  // 0, then S's place within a page, then a page apart: every start below
  // N, so no page is without items.
  const uint64_t offset = s % p;
  // With 20 items, page size 9 and selection 12, the offset is 3 and there are 3 pages: starts 0,
  // 3 and 12.
  const uint64_t pages = offset == 0 ? (n - 1) / p + 1 : (n - offset - 1) / p + 2;

  try {
    std::vector<UINT> starts;
    starts.reserve(pages);
    starts.push_back(0);
    if (offset != 0) starts.push_back(static_cast<UINT>(offset));
    while (starts.size() < pages) starts.push_back(starts.back() + pageSize);
    pageStarts.swap(starts);
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  return TRUE;
}

// Lays the pages out as if index were selected, then puts the real selection back.
BOOL CandidatePageModel::RebuildAround(UINT index) {
  const UINT kept = selection;
  selection = index;
  const BOOL rebuilt = RebuildPagesAroundSelection();
  selection = kept;
  return rebuilt;
}

// Only the first, last or sole page can be short. With 20 items and page size 9, a start of 12 is
// above 11, so that page is short and holds 8 items.
bool CandidatePageModel::IsPageShort(UINT page) const {
  const size_t count = pageStarts.size();
  if (page >= count) return false;
  if (count >= 2 && page != 0 && page != count - 1) return false;
  return pageStarts[page] > itemCount - pageSize;  // unsigned: never when N < P
}

HRESULT CandidatePageModel::IsLastPageShort(BOOL* isShort) const {
  if (isShort == nullptr) return E_INVALIDARG;
  UINT page = 0;
  if (!CurrentPage(&page)) {
    *isShort = FALSE;
    return S_FALSE;
  }
  *isShort = IsPageShort(page) ? TRUE : FALSE;
  return S_OK;
}

// The current start is written to first before the checks, so even an E_FAIL result leaves the
// start callers draw from.
HRESULT CandidatePageModel::FillLastPage(UINT* page, UINT* first) {
  if (page == nullptr || first == nullptr) return E_INVALIDARG;
  if (*page >= pageStarts.size()) {
    *first = 0;
    return E_FAIL;
  }
  UINT current = *page;
  *first = pageStarts[current];

  BOOL isShort = FALSE;
  IsLastPageShort(&isShort);
  if (!isShort || pagesPinned) return E_FAIL;

  const UINT lastFull = itemCount - pageSize;
  const UINT lastPage = static_cast<UINT>(pageStarts.size() - 1);
  // With 20 items, page size 9, starts {0, 9, 18} and selection 19, the rebuild around 11 gives
  // {0, 2, 11}, and page 2 then shows items 11 to 19.
  if (*first > lastFull && current == lastPage) {
    // The last page takes the last P items.
    RebuildAround(lastFull);
    CurrentPage(&current);
    *page = current;
    *first = pageStarts[current];
  } else if (*first < pageSize && current == 0) {
    RebuildAround(0);
  }
  pagesPinned = FALSE;
  return S_OK;
}

BOOL CandidatePageModel::MovePage(int direction) {
  if (direction == 0) return TRUE;
  UINT current = 0;
  if (!CurrentPage(&current)) return FALSE;
  const int64_t target = int64_t{current} + direction;
  if (target < 0 || target >= static_cast<int64_t>(pageStarts.size())) return FALSE;

  // Leaving a page from its first row pins the layout when that row is a multiple of the page
  // size. With starts {0, 3, 12} and selection 5, moving forward gives 12 - 3 + 5 = 14, clamped to
  // the last item if past it.
  if (selection % pageSize == 0 && selection == pageStarts[current]) pagesPinned = TRUE;
  // The same row on the target page; unsigned, as the starts may be any values.
  selection = pageStarts[static_cast<size_t>(target)] - pageStarts[current] + selection;
  if (selection >= itemCount) selection = itemCount == 0 ? 0 : itemCount - 1;
  return TRUE;
}

BOOL CandidatePageModel::MoveSelection(int delta) {
  const UINT next = selection + static_cast<UINT>(delta);  // -1 from item 0 wraps past N
  if (next >= itemCount) return FALSE;

  BOOL isShort = FALSE;
  IsLastPageShort(&isShort);
  BOOL rebuild = TRUE;
  // When the current page is short and there are several pages, the layout is pinned and rebuilt
  // only if the new selection lies before the last page's start.
  if (isShort && pageStarts.size() >= 2) {
    pagesPinned = TRUE;
    rebuild = next < pageStarts.back() ? TRUE : FALSE;
  }
  selection = next;
  if (rebuild) RebuildPagesAroundSelection();
  return TRUE;
}

// With 20 items, -1 from 0 selects 19 and +1 from 19 selects 0. The starts are not rebuilt, and
// the layout is pinned.
BOOL CandidatePageModel::WrapSelection(int delta) {
  if (itemCount == 0) return FALSE;
  const int64_t next = int64_t{selection} + delta;
  if (next < 0)
    selection = itemCount - 1;
  else if (next >= itemCount)
    selection = 0;
  else
    selection = static_cast<UINT>(next);
  pagesPinned = TRUE;
  return TRUE;
}

// An index of 0xFFFFFFFF picks the last item. The result is the rebuild's, which is TRUE when
// there are fewer items than a page.
BOOL CandidatePageModel::JumpSelection(UINT index) {
  if (itemCount == 0) return FALSE;
  const UINT target = index == 0xFFFFFFFF ? itemCount - 1 : index;
  if (target >= itemCount) return FALSE;
  selection = target;
  return RebuildPagesAroundSelection();
}
