/*
 * Edits a cell's look by switching its part objects and copying renderer looks, and keeps the
 * neighbouring CellObject's active part and type in step. Textures are captured once from the
 * first renderer of each list, and ApplyModifications carries them from one cell to another. The
 * operations for the whole board reach the other cells as siblings under the same parent.
 */
#include "board/CellVisuals.h"

#include "board/CellObject.h"
#include "board/CellPart.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace board {

namespace {

// Copies the look but not the mesh or the object's state. A null on either side makes it a no-op,
// which lets callers pass unset base materials and empty list entries.
void CopyLook(platform::MeshRenderer* to, const platform::MeshRenderer* from) {
    if (!to || !from) return;
    to->color = from->color;
    to->texture = from->texture;
    to->texture_offset = from->texture_offset;
    to->texture_tiling = from->texture_tiling;
}

bool HasMaterial(const platform::MeshRenderer* r) { return r && !r->texture.empty(); }

}  // namespace

void CellVisuals::Awake() { CaptureTextures(); }

void CellVisuals::CaptureTextures() {
    // This must come before the textures are read below, or a bare first floor would be captured
    // with an empty texture.
    if (!floors.empty() && floors[0] && !HasMaterial(floors[0]) && base_floor_material) CopyLook(floors[0], base_floor_material);
    floor_texture = !floors.empty() && floors[0] ? floors[0]->texture : std::string();
    wall_wallpapers_texture = !walls_Wallpapers.empty() && walls_Wallpapers[0] ? walls_Wallpapers[0]->texture : std::string();
    captured = true;
}

CellObject* CellVisuals::Cell() const { return game_object->GetComponent<CellObject>(); }

void CellVisuals::HideAllParts() {
    CellObject* cell = Cell();
    if (!cell) return;
    // Uses the named fields rather than all_parts, which stays empty until CellObject::Init has
    // run.
    for (platform::GameObject* part : {cell->floor, cell->wall, cell->corner_wall, cell->ramp, cell->goal})
        if (part) part->SetActive(false);
}

void CellVisuals::EnablePart(platform::GameObject* part) {
    CellObject* cell = Cell();
    if (!cell || !part) return;
    HideAllParts();
    part->SetActive(true);
    game_object->name = part->name;
    // Refilled here because GetCellType looks the active part up in this list, and Init may not
    // have run yet. The order is the one Init uses, so the index still equals the type.
    cell->all_parts = {cell->floor, cell->wall, cell->corner_wall, cell->ramp, cell->goal};
    cell->active_part = part->GetComponent<CellPart>();
    cell->type = cell->GetCellType();
}

void CellVisuals::RotateObject(float angle) {
    CellObject* cell = Cell();
    // A part without its own container is not turned; there is no fallback to the part's transform
    // here.
    if (!cell || !cell->active_part || !cell->active_part->rotating_cont_transform) return;
    platform::Transform* t = cell->active_part->rotating_cont_transform;
    platform::Vec3 e = t->LocalEulerAngles();
    // The angle is added to the current yaw in degrees without wrapping: 270 turned by 90 is
    // passed on as 360.
    t->SetLocalEulerAngles({e.x, e.y + angle, e.z});
}

void CellVisuals::MoveObject(platform::Vec3 delta) {
    platform::Transform* t = transform();
    // delta is given in the cell's own axes, so a rotated cell moves along its rotated directions.
    t->SetPosition(t->Position() + t->TransformDirection(delta));
}

void CellVisuals::ApplyModifications(CellVisuals* source) {
    CellObject* cell = Cell();
    CellObject* from = source ? source->Cell() : nullptr;
    if (!cell || !from) return;
    // Both cells need their part lists and active parts before indices can be compared. Init also
    // rereads which part is shown, so it has to run before any part is hidden.
    if (!cell->initted) cell->Init();
    if (!from->initted) from->Init();
    if (!captured) CaptureTextures();
    if (!source->captured) source->CaptureTextures();
    int index = from->GetCellType();
    if (from->act_as_goal) {
        // The index of the shown part, not the goal flag.
        index = -1;
        for (size_t i = 0; i < from->all_parts.size(); ++i)
            if (from->active_part && from->all_parts[i] == from->active_part->game_object) index = static_cast<int>(i);
    }
    // Leaves the target untouched when the source shows no known part or the target lacks the
    // matching one.
    if (index < 0 || index >= static_cast<int>(cell->all_parts.size()) || !cell->all_parts[static_cast<size_t>(index)]) return;
    HideAllParts();
    platform::GameObject* part = cell->all_parts[static_cast<size_t>(index)];
    part->SetActive(true);
    cell->active_part = part->GetComponent<CellPart>();
    // The target keeps its own goal flag, so its type can be TYPE_GOAL even after copying a wall.
    cell->type = cell->GetCellType();
    if (cell->active_part && from->active_part && cell->active_part->rotating_cont_transform && from->active_part->rotating_cont_transform)
        cell->active_part->rotating_cont_transform->SetRotation(from->active_part->rotating_cont_transform->Rotation());
    floor_texture = source->floor_texture;
    wall_wallpapers_texture = source->wall_wallpapers_texture;
    SetTexture(floors, floor_texture);
    SetTexture(walls_Wallpapers, wall_wallpapers_texture);
}

// Besides the texture, the first renderer's colour, offset and tiling spread to the whole list. If
// the first entry is null, nothing changes, even when later entries are set.
void CellVisuals::SetTexture(const std::vector<platform::MeshRenderer*>& renderers, const std::string& texture) {
    if (renderers.empty() || !renderers[0]) return;
    // One new look, copied from the first renderer with the new texture.
    platform::MeshRenderer look;
    CopyLook(&look, renderers[0]);
    look.texture = texture;
    for (platform::MeshRenderer* r : renderers) CopyLook(r, &look);
}

std::vector<CellVisuals*> CellVisuals::BoardCells() const {
    std::vector<CellVisuals*> out;
    platform::Transform* parent = transform()->Parent();
    // A cell without a parent counts as a board of one. The cast is needed because this const
    // method hands out cells that its callers modify.
    if (!parent) return {const_cast<CellVisuals*>(this)};
    for (platform::Transform* child : parent->Children())
        if (auto* v = child->game_object->GetComponent<CellVisuals>()) out.push_back(v);
    return out;
}

void CellVisuals::SettextureAll(const std::string& floor_tex, const std::string& wallpaper_tex) {
    for (CellVisuals* v : BoardCells()) {
        SetTexture(v->floors, floor_tex);
        SetTexture(v->walls_Wallpapers, wallpaper_tex);
        v->floor_texture = floor_tex;
        v->wall_wallpapers_texture = wallpaper_tex;
    }
}

void CellVisuals::ResetMaterials() {
    for (platform::MeshRenderer* r : floors) CopyLook(r, base_floor_material);
    for (platform::MeshRenderer* r : walls_Wallpapers) CopyLook(r, base_wallpaper_material);
}

void CellVisuals::ResetMaterialsAll() {
    // The base looks come from the cell the operation is called on, not from each cell's own base
    // materials.
    for (CellVisuals* v : BoardCells()) {
        for (platform::MeshRenderer* r : v->floors) CopyLook(r, base_floor_material);
        for (platform::MeshRenderer* r : v->walls_Wallpapers) CopyLook(r, base_wallpaper_material);
    }
}

}  // namespace board
