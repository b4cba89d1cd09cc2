// A table of named kinds, each made by a factory: the scenario runner's step,
// condition and setup kinds. A kind registers itself from its own file with
// a static registrar, so adding one is adding one file.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace app::scenario {

template <class Base>
class Registry {
public:
    using Factory = std::function<std::unique_ptr<Base>()>;

    // Returns true so it can initialise a static registrar.
    static bool Register(const std::string& name, Factory factory) {
        Table()[name] = std::move(factory);
        return true;
    }
    static std::unique_ptr<Base> Create(const std::string& name) {
        auto it = Table().find(name);
        return it == Table().end() ? nullptr : it->second();
    }
    static bool Has(const std::string& name) { return Table().count(name) != 0; }
    // Sorted, for messages.
    static std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (auto& [name, factory] : Table()) out.push_back(name);
        return out;
    }
    static std::string NameList() {
        std::string out;
        for (auto& [name, factory] : Table()) out += (out.empty() ? "" : ", ") + name;
        return out;
    }

private:
    // Function-local, so registrars of other files may run before this file's statics.
    static std::map<std::string, Factory>& Table() {
        static std::map<std::string, Factory> table;
        return table;
    }
};

}  // namespace app::scenario
