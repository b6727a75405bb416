#include "backends/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

#include "backends/sdl/FontSet.h"
#include "backends/sdl/SdlRenderer.h"
#include "engine/core/World.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UISystem.h"

namespace backends {

void SaveDrawListPng(const engine::DrawList& list, engine::Color clearColor, int width, int height,
                     const std::filesystem::path& path, const engine::SpriteLibrary* sprites, engine::World* world) {
    if (width < 1 || height < 1)
        throw std::runtime_error("screenshot size must be positive, not " + std::to_string(width) + "x" + std::to_string(height));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error(std::string("cannot make the screenshot surface: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        std::string reason = SDL_GetError();
        SDL_FreeSurface(surface);
        throw std::runtime_error("cannot make the screenshot renderer: " + reason);
    }
    std::string failure;
    {
        SdlRenderer drawer(renderer, FontSet::Shared(), world);
        drawer.UseSprites(sprites);
        drawer.Draw(list, clearColor);
    }
    SDL_DestroyRenderer(renderer);
    if (IMG_SavePNG(surface, path.c_str()) != 0) failure = "cannot write " + path.string() + ": " + IMG_GetError();
    SDL_FreeSurface(surface);
    if (!failure.empty()) throw std::runtime_error(failure);
}

void Screenshot(engine::World& world, const std::filesystem::path& path) {
    auto* ui = world.GetSystem<engine::UISystem>();
    if (!ui) throw std::runtime_error("no UI system in this world to take a screenshot of");
    // Built now, the way the UI's render step builds it: no renderer needed, no frame run.
    engine::DrawList list;
    ui->BuildDrawList(world, list);
    SaveDrawListPng(list, ui->clearColor, world.screen().width(), world.screen().height(), path,
                    world.Service<engine::SpriteLibrary>(), &world);
}

}  // namespace backends
