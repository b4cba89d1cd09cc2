// How a board cell looks, and the authoring operations on it: switching the
// visible part, turning its walls, moving it, copying another cell's look
// and sharing floor and wallpaper textures across the board. Sits on the
// cell's object beside its CellObject; the grid only reads the parts and
// flags these operations set.
//
// A material here is the look of a mesh renderer (colour, main texture,
// offset, tiling); the base materials are authored renderers showing the
// default looks.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class MeshRenderer;
}

namespace board {

class CellObject;

class CellVisuals : public platform::Component {
public:
    platform::MeshRenderer* base_floor_material = nullptr;
    platform::MeshRenderer* base_wallpaper_material = nullptr;
    std::vector<platform::MeshRenderer*> floors;
    std::vector<platform::MeshRenderer*> walls_Wallpapers;
    std::string floor_texture;
    std::string wall_wallpapers_texture;
    bool captured = false;

    void Awake() override;

    // Gives the first floor its base material when it has none and takes
    // the textures shown now.
    void CaptureTextures();
    CellObject* Cell() const;
    void HideAllParts();
    void EnablePart(platform::GameObject* part);
    void RotateObject(float angle);
    void MoveObject(platform::Vec3 delta);
    void ApplyModifications(CellVisuals* source);
    static void SetTexture(const std::vector<platform::MeshRenderer*>& renderers, const std::string& texture);
    void SettextureAll(const std::string& floor_tex, const std::string& wallpaper_tex);
    void ResetMaterials();
    void ResetMaterialsAll();

private:
    std::vector<CellVisuals*> BoardCells() const;
};

}  // namespace board
