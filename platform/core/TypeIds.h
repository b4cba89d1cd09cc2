// Small integer ids for component types, so the type tests a frame makes
// (GetComponent<T>, FindObjectsOfType<T>) compare numbers instead of walking
// run-time type information.
//
// A component's own class (its most derived type) gets a dynamic id when it
// is first attached. A type asked for in a lookup gets a query id, with a test
// made from dynamic_cast. Whether a dynamic type is one of a query type is a
// fact of the classes: it is worked out once, on the first component of that
// dynamic type the question meets, and kept in a table.
#pragma once

#include <concepts>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace platform {

class Component;

class TypeIds {
public:
    using Test = bool (*)(const Component*);

    // The id of a most derived class; made on first use.
    static int DynamicIdOf(const std::type_info& type);
    static int DynamicCount();

    template <class T>
    static int QueryIdOf() {
        static const int id = NewQuery(&IsOf<T>);
        return id;
    }
    static int QueryCount();

    // Whether the component (of dynamic type `dynamic_id`) is a `query_id`;
    // asks the query's test the first time the pair meets.
    static bool Matches(const Component* c, int dynamic_id, int query_id) {
        if (dynamic_id < static_cast<int>(rows.size())) {
            const std::vector<std::int8_t>& row = rows[static_cast<size_t>(dynamic_id)];
            if (query_id < static_cast<int>(row.size()) && row[static_cast<size_t>(query_id)] >= 0)
                return row[static_cast<size_t>(query_id)] != 0;
        }
        return Decide(c, dynamic_id, query_id);
    }
    // Known answer, or -1 while no component of the dynamic type was asked.
    static int Known(int dynamic_id, int query_id);
    // Settles every open question of the component's dynamic type with it.
    static void DecideAll(const Component* c, int dynamic_id);
    static bool HasOpenQuestions(int dynamic_id);
    // The dynamic types known to be of the query type, in the order found.
    static const std::vector<int>& KnownMatches(int query_id);

private:
    template <class T>
    static bool IsOf(const Component* c) {
        return dynamic_cast<const T*>(c) != nullptr;
    }
    static int NewQuery(Test test);
    static bool Decide(const Component* c, int dynamic_id, int query_id);

    // rows[dynamic][query]: 1 is a, 0 is not, -1 not asked yet.
    static inline std::vector<std::vector<std::int8_t>> rows;
};

// The component as a T, or null: a table look-up for component classes
// reached from Component without a virtual base, dynamic_cast otherwise
// (interfaces beside Component).
template <class T>
concept StaticFromComponent = requires(Component* c) { static_cast<T*>(c); };

}  // namespace platform
