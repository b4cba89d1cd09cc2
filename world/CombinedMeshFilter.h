// The mesh of merged scenery, one sub-mesh per material, kept on the merged
// object and known by its name while the object lives.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace platform {
struct Mesh;
}

namespace world {

class CombinedMeshFilter : public platform::Component {
public:
    std::string mesh_name;
    std::shared_ptr<const platform::Mesh> mesh;

    // Names the mesh (Mesh::Find finds it) until this component goes.
    void Set(const std::string& name, std::shared_ptr<const platform::Mesh> combined);
    void OnDestroy() override;
};

}  // namespace world
