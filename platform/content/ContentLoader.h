// Builds scenes and templates from their JSON documents under the content
// root, and knows the build order of scenes.
//
// Document form:
//   { "objects": [ OBJECT, ... ] }                       a scene
//   OBJECT                                                a template
//   OBJECT = { "name", "tag", "layer", "active",
//              "position": [x,y,z], "rotation": [ex,ey,ez] (degrees), "scale": [x,y,z],
//              "components": [ { "type": "Name", "enabled": true, FIELD: VALUE, ... } ],
//              "children": [ OBJECT, ... ],
//              "template": "Templates/Box",               an instance of a template, with
//              "override": { "Type": { FIELD: VALUE } } } field values for its root
// References are object paths: in a scene from its root objects ("Board/Cell_3"),
// in a template from the template's root ("Wheels/Front"); starting with "./"
// from the object that holds the field; "." is that object itself.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

namespace platform {

struct ComponentType;
class ReferenceResolver;

class ContentLoader : public SceneSource {
public:
    // Objects one scene load or one template copy may create; the shipped
    // content stays far below it.
    static constexpr size_t MAX_OBJECTS_PER_LOAD = 20000;

    // Reads "build_order.json" under the content root (Resources::Root()).
    bool LoadBuildOrder();
    const std::vector<std::string>& BuildOrder() const { return build_order; }

    bool LoadSceneByPath(const std::string& path) override;
    std::string PathOfBuildIndex(int build_index) const override;
    int BuildIndexOfPath(const std::string& path) const override;
    GameObject* InstantiateTemplate(const std::string& path, Transform* parent) override;

    // Builds objects from a parsed scene document; file names errors in messages.
    bool BuildScene(const nlohmann::json& doc, const std::string& file);

    // Errors of the last load, each naming the file and the object path.
    const std::vector<std::string>& Errors() const { return errors; }
    void ClearErrors() { errors.clear(); }
    void ClearTemplateCache() { templates.clear(); }
    // Takes a template's text as if read from its file (a document made at
    // run time); false, with the error, when it is no template.
    bool UseTemplateText(const std::string& path, const std::string& text);

private:
    struct Pending {
        Component* component;
        const ComponentType* type;      // null: looked up from the component
        const nlohmann::json* fields;
        GameObject* holder;
        const std::string* file;        // lives as long as the load
    };
    GameObject* BuildObject(const nlohmann::json& doc, Transform* parent, const std::string& file, int depth);
    bool ApplyFields(std::vector<Pending>& pending, const std::vector<GameObject*>& roots);
    bool ApplyComponentFields(const Pending& p, ReferenceResolver& resolver);
    // Whether every field of a component's document can be set at once (no reference among them).
    static bool SetAtOnce(const ComponentType& type, const nlohmann::json& fields);
    struct Template {
        nlohmann::json doc;
        std::string file;   // for messages
    };
    // Cached; null with missing set when there is no such file, null with
    // one logged error when the file is broken.
    const Template* LoadTemplate(const std::string& path, bool& missing);
    // Parses and caches the text under the path; null, with one logged
    // error, when it is no template.
    const Template* CacheTemplate(const std::string& path, const std::string& text, const std::string& file);
    void Error(const std::string& file, const GameObject* at, const std::string& what);

    std::vector<std::string> build_order;
    std::unordered_map<std::string, Template> templates;
    std::vector<std::string> errors;
    struct TemplateRange {
        size_t first, end;
        GameObject* root;
    };
    std::vector<Pending>* pending = nullptr;
    std::vector<TemplateRange> template_roots;
    // Per load: the templates being built (a template met again inside
    // itself is refused), what was refused already, objects made so far.
    void BeginLoad();
    bool EnterTemplate(const std::string& path, const std::string& file, Transform* parent);
    int load_depth = 0;
    std::vector<std::string> template_stack;
    std::vector<std::string> refused_templates;
    size_t objects_built = 0;
    bool bound_reported = false;
};

}  // namespace platform
