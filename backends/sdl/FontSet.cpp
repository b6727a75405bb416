/*
 * Finds font files through fontconfig, opens them with SDL_ttf at the sizes asked for, and splits
 * text into runs by which face has the glyphs. The constructor fills an eight-entry face table;
 * Font turns an entry plus a pixel size into an open font, reading the file into memory on first
 * use and keeping a bounded set open. SplitRuns tests glyph coverage through that same cache. The
 * mutex in Shared covers only finding or creating the set, not later calls on it.
 */
#include "backends/sdl/FontSet.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <strings.h>
#include <mutex>
#include <stdexcept>

#include "engine/core/Utf8.h"

namespace backends {

namespace {

// Each pair of face and pixel size counts separately, over both families and their styles.
constexpr std::size_t maxOpenFonts = 48;

struct Located {
    std::string file;
    bool bold = false;
    bool italic = false;
    bool familyMatches = false;
};

// fontconfig answers with its nearest font even when the family is not installed, so the result
// describes the match, not the request: the family is compared without regard to case, and weight
// and slant are read back. An empty file means no path was found.
Located Locate(const char* family, bool bold, bool italic) {
    Located found;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* matchedFamily = nullptr;
        int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) found.file = reinterpret_cast<char*>(file);
        if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch)
            found.familyMatches = strcasecmp(reinterpret_cast<char*>(matchedFamily), family) == 0;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(match, FC_SLANT, 0, &slant);
        // Demibold and heavier count as bold, and oblique counts as italic.
        found.bold = weight >= FC_WEIGHT_DEMIBOLD;
        found.italic = slant != FC_SLANT_ROMAN;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

}  // namespace

FontSet::FontSet() {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf failed to start: ") + TTF_GetError());
    if (!FcInit()) {
        // A constructor that throws never reaches the destructor, so TTF_Init is balanced by hand
        // here.
        TTF_Quit();
        throw std::runtime_error("fontconfig failed to start");
    }
    const char* families[2] = {"Andika", "DejaVu Sans"};
    for (int fallback = 0; fallback < 2; ++fallback) {
        Located regular = Locate(families[fallback], false, false);
        if (fallback == 0) mainIsAndika_ = regular.familyMatches;
        for (int style = 0; style < 4; ++style) {
            bool bold = style & 1, italic = style & 2;
            // When the regular file is itself a substitute, no family can be demanded of the
            // styled one, so its weight and slant alone decide.
            Located styled = style == 0 ? regular : Locate(families[fallback], bold, italic);
            // A styled file only counts when it is the same family and really carries the style;
            // otherwise the regular file is styled by SDL_ttf.
            bool usable = !styled.file.empty() && (styled.familyMatches || !regular.familyMatches) &&
                          styled.bold == bold && styled.italic == italic;
            // Entries 0 to 3 are the main family and 4 to 7 the fallback: fallback italic is 4 + 0
            // + 2 = 6.
            Face& face = faces_[FaceIndex(fallback, bold, italic)];
            face.file = usable ? styled.file : regular.file;
            face.syntheticStyle = usable ? 0 : (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
        }
    }
    if (faces_[0].file.empty()) {
        TTF_Quit();
        throw std::runtime_error("no font found through fontconfig (install fonts-sil-andika)");
    }
    // Without a fallback file the main faces fill its entries, so Font(true, ...) still has a file
    // to open.
    if (faces_[4].file.empty())
        for (int i = 0; i < 4; ++i) faces_[4 + i] = faces_[i];
}

FontSet::~FontSet() {
    // Fonts must close before TTF_Quit, and while fileBytes_ still exists, because they read from
    // it.
    for (auto& [key, font] : open_) TTF_CloseFont(font);
    TTF_Quit();
}

// The static weak pointer does not keep the set alive: the last holder's release destroys it, and
// the next call builds a new one.
std::shared_ptr<FontSet> FontSet::Shared() {
    static std::mutex mutex;
    static std::weak_ptr<FontSet> shared;
    std::lock_guard lock(mutex);
    auto set = shared.lock();
    if (!set) {
        set = std::make_shared<FontSet>();
        shared = set;
    }
    return set;
}

// The set owns the returned font and may close it once enough other sizes are opened, so ask again
// rather than store the pointer.
TTF_Font* FontSet::Font(bool fallback, bool bold, bool italic, int pixels) {
    pixels = std::clamp(pixels, 1, 2048);
    int index = FaceIndex(fallback, bold, italic);
    auto key = std::make_pair(index, pixels);
    auto order = std::find(openOrder_.begin(), openOrder_.end(), key);
    if (order != openOrder_.end()) {
        // Moves the key to the back: with A, B, C open, asking for A gives B, C, A, which leaves
        // the least recently used at the front.
        std::rotate(order, order + 1, openOrder_.end());
        return open_.at(key);
    }
    const Face& face = faces_[index];
    // FreeType reads a file-backed face in many small seeks and reads, each one a system call
    // through SDL's file stream; from memory the first frame's text is rendered much sooner.
    std::vector<unsigned char>& bytes = fileBytes_[face.file];
    if (bytes.empty()) {
        // One read of the whole file: byte by byte through a stream iterator it took a large
        // share of every test world's start-up.
        std::ifstream in(face.file, std::ios::binary | std::ios::ate);
        const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
        if (size > 0 && in.seekg(0)) {
            bytes.resize(static_cast<std::size_t>(size));
            if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) bytes.clear();
        }
        if (bytes.empty()) {
            fileBytes_.erase(face.file);
            throw std::runtime_error("cannot open font " + face.file + ": the file cannot be read");
        }
    }
    // The 1 makes SDL_ttf close the stream together with the font. The bytes stay in fileBytes_
    // and must not move or be cleared while a font is open; map entries keep their address when
    // others are added.
    TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixels);
    if (!font) throw std::runtime_error("cannot open font " + face.file + ": " + TTF_GetError());
    TTF_SetFontStyle(font, face.syntheticStyle);
    // Fractional advances: a run measured at one size scales to another with no rounding drift.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT_SUBPIXEL);
    TTF_SetFontKerning(font, 1);
    // Evicting only after the new font has opened means a failed open costs no cached font.
    if (openOrder_.size() >= maxOpenFonts) {
        TTF_CloseFont(open_.at(openOrder_.front()));
        open_.erase(openOrder_.front());
        openOrder_.erase(openOrder_.begin());
    }
    open_[key] = font;
    openOrder_.push_back(key);
    return font;
}

std::vector<FontSet::Run> FontSet::SplitRuns(std::string_view utf8, bool bold, bool italic) {
    std::vector<Run> runs;
    // Coverage does not depend on the size: ask a small opened face.
    TTF_Font* main = Font(false, bold, italic, 16);
    // This call cannot close main: it has just gone to the back of openOrder_, and eviction takes
    // the front.
    TTF_Font* fallback = Font(true, bold, italic, 16);
    std::string_view rest = utf8;
    while (!rest.empty()) {
        const char* start = rest.data();
        std::uint32_t cp = 0;
        engine::utf8::Take(rest, cp);  // a malformed byte is looked up as U+FFFD
        bool useFallback = !TTF_GlyphIsProvided32(main, cp) && TTF_GlyphIsProvided32(fallback, cp);
        std::string_view piece(start, static_cast<std::size_t>(rest.data() - start));
        // Pieces follow one another in the same buffer, so joining only lengthens the view: three
        // one-byte characters in the main face give one run of size 3. Runs point into the
        // caller's text, which must outlive them.
        if (!runs.empty() && runs.back().fallback == useFallback)
            runs.back().utf8 = std::string_view(runs.back().utf8.data(), runs.back().utf8.size() + piece.size());
        else
            runs.push_back({piece, useFallback});
    }
    return runs;
}

}  // namespace backends
