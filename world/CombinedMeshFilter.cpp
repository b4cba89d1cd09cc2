#include "world/CombinedMeshFilter.h"

#include "platform/render/Mesh.h"

namespace world {

void CombinedMeshFilter::Set(const std::string& name, std::shared_ptr<const platform::Mesh> combined) {
    mesh_name = name;
    mesh = std::move(combined);
    platform::Mesh::Register(mesh_name, mesh);
}

void CombinedMeshFilter::OnDestroy() {
    // A later merge under the same name keeps its own mesh.
    if (mesh && platform::Mesh::Find(mesh_name) == mesh) platform::Mesh::Register(mesh_name, nullptr);
    mesh.reset();
}

}  // namespace world
