#include "backends/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "backends/sdl/FontSet.h"
#include "backends/sdl/SdlRenderer.h"
#include "engine/core/World.h"
#include "engine/core/WriteAll.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UISystem.h"

namespace backends {

namespace {

// An SDL stream that collects what is written to it, so the PNG is complete in memory before
// any of it reaches the file: SDL's file streams buffer their writes and a short or failed
// write (a full disk, /dev/full) would go unnoticed.
std::size_t AppendToBuffer(SDL_RWops* rw, const void* data, std::size_t size, std::size_t count) {
    auto* buffer = static_cast<std::string*>(rw->hidden.unknown.data1);
    buffer->append(static_cast<const char*>(data), size * count);
    return count;
}

Sint64 BufferSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size()); }

// Only "where am I" is asked of a stream that is written front to back.
Sint64 BufferTell(SDL_RWops* rw, Sint64 offset, int whence) {
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return BufferSize(rw);
    return SDL_SetError("a PNG buffer cannot seek");
}

std::size_t NoRead(SDL_RWops*, void*, std::size_t, std::size_t) { return 0; }
int NoClose(SDL_RWops*) { return 0; }

std::string EncodePng(SDL_Surface* surface) {
    std::string png;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) throw std::runtime_error(std::string("cannot make the PNG stream: ") + SDL_GetError());
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = BufferSize;
    rw->seek = BufferTell;
    rw->read = NoRead;
    rw->write = AppendToBuffer;
    rw->close = NoClose;
    rw->hidden.unknown.data1 = &png;
    int result = IMG_SavePNG_RW(surface, rw, 0);
    SDL_FreeRW(rw);
    if (result != 0) throw std::runtime_error(std::string("cannot encode the PNG: ") + IMG_GetError());
    return png;
}

// Writes every byte or says why not; a regular file cut off on the way is removed.
std::string WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return "cannot write " + path.string() + ": " + std::strerror(errno);
    std::size_t done = 0;
    int failed = engine::WriteAll(fd, bytes, &done);
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (::close(fd) != 0 && failed == 0) failed = errno;
    if (failed == 0) return {};
    if (regular) ::unlink(path.c_str());
    return "cannot write " + path.string() + ": " + std::strerror(failed) + " after " + std::to_string(done) + " of " +
           std::to_string(bytes.size()) + " bytes";
}

}  // namespace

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
    std::string png;
    try {
        png = EncodePng(surface);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    SDL_FreeSurface(surface);
    if (failure.empty()) failure = WriteWhole(path, png);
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
