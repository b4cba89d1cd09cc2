/*
 * Hands out dense integer ids for classes and queries and remembers the answer for each pair.
 * DynamicIdOf and NewQuery add entries, Decide runs a query's test once per pair, and the other
 * functions read what it stored. The ids are indexes, so the tables must grow in step with them.
 */
#include "platform/core/TypeIds.h"

#include <typeindex>
#include <unordered_map>

#include "platform/core/Assert.h"

namespace platform {

namespace {
struct TypeTables {
    std::unordered_map<std::type_index, int> dynamic_ids;
    std::vector<TypeIds::Test> tests;          // by query id
    std::vector<std::vector<int>> matches;     // by query id: dynamic ids that are one
    std::vector<int> decided;                  // by dynamic id: queries answered
};
TypeTables& Ids() {
    static TypeTables t;
    return t;
}
}  // namespace

int TypeIds::DynamicIdOf(const std::type_info& type) {
    auto& t = Ids();
    // The size is read before the insertion, so ids run 0, 1, 2 with no gaps.
    auto [it, added] = t.dynamic_ids.try_emplace(std::type_index(type), static_cast<int>(t.dynamic_ids.size()));
    if (added) {
        // Both tables gain their entry along with the id, which indexes them.
        rows.emplace_back();
        t.decided.push_back(0);
    }
    return it->second;
}

int TypeIds::DynamicCount() { return static_cast<int>(Ids().dynamic_ids.size()); }

int TypeIds::NewQuery(Test test) {
    auto& t = Ids();
    t.tests.push_back(test);
    t.matches.emplace_back();
    return static_cast<int>(t.tests.size()) - 1;
}

int TypeIds::QueryCount() { return static_cast<int>(Ids().tests.size()); }

int TypeIds::Known(int dynamic_id, int query_id) {
    // An unknown type, or a query newer than the row, counts as not asked.
    if (dynamic_id < 0 || dynamic_id >= static_cast<int>(rows.size())) return -1;
    const auto& row = rows[static_cast<size_t>(dynamic_id)];
    return query_id < static_cast<int>(row.size()) ? row[static_cast<size_t>(query_id)] : -1;
}

bool TypeIds::Decide(const Component* c, int dynamic_id, int query_id) {
    auto& t = Ids();
    SLIDEHAUL_ASSERT(dynamic_id >= 0 && dynamic_id < static_cast<int>(rows.size()));
    SLIDEHAUL_ASSERT(query_id >= 0 && query_id < static_cast<int>(t.tests.size()));
    auto& row = rows[static_cast<size_t>(dynamic_id)];
    // Rows are lengthened only here, with -1 for queries added since. This comes before the
    // reference below is taken, because resizing could leave it dangling.
    if (row.size() < t.tests.size()) row.resize(t.tests.size(), -1);
    std::int8_t& known = row[static_cast<size_t>(query_id)];
    if (known < 0) {
        known = t.tests[static_cast<size_t>(query_id)](c) ? 1 : 0;
        // Counted once per pair, as HasOpenQuestions relies on this total.
        t.decided[static_cast<size_t>(dynamic_id)]++;
        if (known) t.matches[static_cast<size_t>(query_id)].push_back(dynamic_id);
    }
    return known != 0;
}

void TypeIds::DecideAll(const Component* c, int dynamic_id) {
    const int queries = QueryCount();
    for (int q = 0; q < queries; ++q)
        if (Known(dynamic_id, q) < 0) Decide(c, dynamic_id, q);
}

bool TypeIds::HasOpenQuestions(int dynamic_id) {
    auto& t = Ids();
    // With 3 answers for 4 queries one is open; each new query reopens every type.
    return t.decided[static_cast<size_t>(dynamic_id)] < static_cast<int>(t.tests.size());
}

// The reference holds until a new query is added, which may move the lists.
const std::vector<int>& TypeIds::KnownMatches(int query_id) { return Ids().matches[static_cast<size_t>(query_id)]; }

}  // namespace platform
