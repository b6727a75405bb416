#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace backends {

// The game's fonts: Andika for everything it has glyphs for, DejaVu Sans for the rest, both
// located through fontconfig, in four styles each (a style's own file when fontconfig finds
// one, else the regular file with a synthetic style). Opened once per pixel size and shared by
// the renderer and the metrics, so text is measured with the same faces it is drawn with.
class FontSet {
public:
    // Initialises SDL_ttf (reference counted) and locates the files. Throws std::runtime_error
    // when no usable font file is found.
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // One set per process while anyone holds it.
    static std::shared_ptr<FontSet> Shared();

    // A stretch of text drawn with one face.
    struct Run {
        std::string_view utf8;
        bool fallback;
    };
    // Splits text where it changes between the main face and the fallback: each code point
    // goes to the main face when it has the glyph, else to the fallback when that has it.
    std::vector<Run> SplitRuns(std::string_view utf8, bool bold, bool italic);

    // The face at a whole pixel size (em), styled. Never null: throws when the file fails to open.
    TTF_Font* Font(bool fallback, bool bold, bool italic, int pixels);

    // What fontconfig found, for diagnostics.
    const std::string& mainFile() const { return faces_[0].file; }
    const std::string& fallbackFile() const { return faces_[4].file; }
    // False when fontconfig had no Andika and substituted another family.
    bool mainIsAndika() const { return mainIsAndika_; }

private:
    struct Face {
        std::string file;
        int syntheticStyle = 0;  // TTF_STYLE_* bits the file does not carry itself
    };
    static int FaceIndex(bool fallback, bool bold, bool italic) { return (fallback ? 4 : 0) + (bold ? 1 : 0) + (italic ? 2 : 0); }

    Face faces_[8];
    bool mainIsAndika_ = false;
    std::map<std::pair<int, int>, TTF_Font*> open_;  // (face, pixels)
    std::vector<std::pair<int, int>> openOrder_;    // oldest first, to bound the open set
    // Each face file read once; every open size reads from it (declared last: it outlives the
    // fonts closed in the destructor either way).
    std::map<std::string, std::vector<unsigned char>> fileBytes_;
};

}  // namespace backends
