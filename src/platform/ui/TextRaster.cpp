/*
 * Turns UTF-8 text into lines of glyphs and, for drawing, into a white image whose alpha is the
 * glyph coverage. Measuring and rendering both build a Layout, which decodes the text, picks a
 * face for each character, breaks the lines and measures them, so a measured size matches the
 * drawn one. Rendering then draws each line run by run, a run being neighbouring glyphs of one
 * face, and blits the runs into the image. Open fonts and the cached face of each character live
 * in one FontLibrary shared between calls, and changing the font files empties both.
 */
#include "platform/ui/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"

namespace {

// Both values index faces_ and are stored in Glyph::face; FaceOf also tries them in this order.
constexpr int kPrimary = 0;
constexpr int kFallback = 1;

// One font file and the fonts opened from it. bytes must not change while sizes holds a font,
// because SDL reads that buffer in place for as long as the font is open.
struct Face {
  std::string path;
  std::vector<char> bytes;
  // Set by the first Load whatever its outcome, so an unreadable file is read and logged once, not
  // at every lookup.
  bool tried = false;
  bool failed = false;
  std::map<int, TTF_Font*> sizes;
};

/// The two faces, each opened once per pixel size from one copy of the file in memory.
class FontLibrary {
 public:
  FontLibrary() {
    faces_[kPrimary].path = TextRaster::kPrimaryFont;
    faces_[kFallback].path = TextRaster::kFallbackFont;
  }
  ~FontLibrary() {
    // Fonts have to be closed before TTF_Quit shuts down the library they belong to.
    CloseAll();
    if (ttfReady_) TTF_Quit();
  }

  void SetFiles(std::string primary, std::string fallback) {
    // Closing comes first, since replacing a Face frees the bytes its fonts read from. The fresh
    // Face also resets tried and failed, so the new file gets its own attempt.
    CloseAll();
    faces_[kPrimary] = Face{};
    faces_[kFallback] = Face{};
    faces_[kPrimary].path = std::move(primary);
    faces_[kFallback].path = std::move(fallback);
    faceOf_.clear();
  }

  // Opens a font on first use and returns the same one afterwards. The library keeps ownership, so
  // callers must not close it, and they must handle null.
  TTF_Font* Get(int face, int pixelSize) {
    Face& f = faces_[face];
    if (!Load(f)) return nullptr;
    auto it = f.sizes.find(pixelSize);
    if (it != f.sizes.end()) return it->second;
    SDL_RWops* rw = SDL_RWFromConstMem(f.bytes.data(), static_cast<int>(f.bytes.size()));
    // The 1 hands rw over to SDL_ttf, which frees it, also when opening fails.
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) {
      Log::Error("Cannot open the font '{}' at {} px: {}", f.path, pixelSize, TTF_GetError());
      f.failed = true;
      return nullptr;
    }
    f.sizes.emplace(pixelSize, font);
    return font;
  }

  /// Which face draws a character: the primary one when it has the glyph, else the fallback when that
  /// has it; -1 when neither does.
  int FaceOf(char32_t cp) {
    // The answer is kept until SetFiles, -1 included, so a character found in neither face is not
    // probed again.
    auto it = faceOf_.find(cp);
    if (it != faceOf_.end()) return it->second;
    int face = -1;
    for (int i : {kPrimary, kFallback}) {
      TTF_Font* font = Get(i, 16);
      if (font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) {
        face = i;
        break;
      }
    }
    faceOf_.emplace(cp, face);
    return face;
  }

 private:
  bool Load(Face& f) {
    if (f.tried) return !f.failed;
    f.tried = true;
    // SDL_ttf starts with the first face that is loaded; ttfReady_ prevents a second start and
    // tells the destructor whether to quit.
    if (!ttfReady_) {
      if (TTF_Init() != 0) {
        Log::Error("Cannot start the font library: {}", TTF_GetError());
        f.failed = true;
        return false;
      }
      ttfReady_ = true;
    }
    std::ifstream in(f.path, std::ios::binary);
    if (in) f.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (f.bytes.empty()) {
      Log::Error("Cannot read the font file '{}'", f.path);
      f.failed = true;
    }
    return !f.failed;
  }

  void CloseAll() {
    for (Face& f : faces_) {
      for (auto& [size, font] : f.sizes) TTF_CloseFont(font);
      f.sizes.clear();
    }
  }

  Face faces_[2];
  std::unordered_map<char32_t, int> faceOf_;
  bool ttfReady_ = false;
};

FontLibrary& Fonts() {
  static FontLibrary library;
  return library;
}

// The lead byte gives the number of continuation bytes, and each of those adds six bits. For C3
// A9, C3 >> 5 is 6, so extra is 1 and cp starts at 3; (3 << 6) | 0x29 gives U+00E9.
std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    // A sequence cut off by the end of the text fails here, before the loop could read past it.
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((c & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      // A bad sequence costs one U+FFFD and one byte, so decoding picks up again at the very next
      // byte.
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// The reverse of DecodeUtf8, needed because SDL_ttf takes runs as UTF-8. U+20AC falls in the
// three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

/// Scripts written without spaces: a line may break between any two of their characters.
bool BreaksAnywhere(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

struct Glyph {
  char32_t cp;
  int face;  // the face that draws it
  bool missing;
};

struct Line {
  std::size_t begin, end;  // glyph range, trailing spaces excluded
  float width = 0;
};

/// Lays text out into lines for one pixel size.
class Layout {
 public:
  // Keeps a reference to the request, which must outlive the layout. Without a primary font it
  // stops early, and callers must check ok() before using the result.
  explicit Layout(const TextRasterRequest& r) : request_(r) {
    primary_ = Fonts().Get(kPrimary, r.pixelSize);
    if (!primary_) return;
    for (char32_t cp : DecodeUtf8(r.text)) {
      if (cp == '\t') cp = ' ';
      if (cp < 0x20 && cp != '\n') continue;
      if (cp == '\n' || cp == ' ') {
        // Spaces and breaks skip the face lookup. A '\n' stays in glyphs_ as the mark BreakLines
        // splits at, but never ends up inside a Line.
        glyphs_.push_back({cp, kPrimary, false});
        continue;
      }
      const int face = Fonts().FaceOf(cp);
      glyphs_.push_back({cp, face < 0 ? kPrimary : face, face < 0});
      if (face == kFallback) usesFallback_ = true;
    }
    if (usesFallback_) fallback_ = Fonts().Get(kFallback, r.pixelSize);
    // When the fallback cannot be opened at this size, its glyphs move to the primary face, so
    // FontFor never has to return a null font for a glyph.
    if (!fallback_) {
      for (Glyph& g : glyphs_) {
        if (g.face == kFallback) {
          g.face = kPrimary;
          g.missing = true;
        }
      }
    }
    ascent_ = TTF_FontAscent(primary_);
    float skip = static_cast<float>(TTF_FontLineSkip(primary_));
    if (fallback_) {
      // Taking the larger ascent and skip leaves room for either face and gives mixed lines one
      // common baseline.
      ascent_ = std::max(ascent_, TTF_FontAscent(fallback_));
      skip = std::max(skip, static_cast<float>(TTF_FontLineSkip(fallback_)));
    }
    // Whole pixels keep line tops on the grid: a skip of 17 with spacing 1.5 gives 25.5, rounded
    // to 26. The minimum of 1 also keeps the division in BreakLines defined.
    lineHeight_ = std::max(1.0f, std::round(skip * (r.lineSpacing > 0 ? r.lineSpacing : 1.0f)));
    BreakLines();
  }

  bool ok() const { return primary_ != nullptr; }
  const std::vector<Line>& lines() const { return lines_; }
  const std::vector<Glyph>& glyphs() const { return glyphs_; }
  float lineHeight() const { return lineHeight_; }
  int ascent() const { return ascent_; }
  TTF_Font* FontFor(int face) const { return face == kFallback ? fallback_ : primary_; }

  /// The width of glyphs [a, b), measured run by run of one face so kerning inside a run counts.
  float Width(std::size_t a, std::size_t b) const {
    float w = 0;
    std::size_t i = a;
    std::string run;
    while (i < b) {
      const int face = glyphs_[i].face;
      run.clear();
      while (i < b && glyphs_[i].face == face) AppendUtf8(run, glyphs_[i++].cp);
      int rw = 0, rh = 0;
      if (TTF_SizeUTF8(FontFor(face), run.c_str(), &rw, &rh) == 0) w += static_cast<float>(rw);
    }
    return w;
  }

  TextMetrics Metrics() const {
    TextMetrics m;
    m.lines = static_cast<int>(lines_.size());
    // Lines dropped for maxHeight are already gone here, so neither the size nor the glyph counts
    // include them.
    m.height = lineHeight_ * static_cast<float>(lines_.size());
    for (const Line& l : lines_) {
      m.width = std::max(m.width, l.width);
      for (std::size_t i = l.begin; i < l.end; ++i) {
        const Glyph& g = glyphs_[i];
        if (g.cp == ' ') continue;
        ++m.glyphs;
        if (g.missing) ++m.missingGlyphs;
        else if (g.face == kFallback) ++m.fallbackGlyphs;
      }
    }
    return m;
  }

 private:
  void AddLine(std::size_t a, std::size_t b) {
    while (b > a && glyphs_[b - 1].cp == ' ') --b;
    lines_.push_back({a, b, Width(a, b)});
  }

  void BreakLines() {
    const float maxW = request_.maxWidth;
    std::size_t p = 0;
    // The <= lets a trailing '\n' produce a last empty line: "a\n" has two glyphs, so p = 2 still
    // runs once and adds the range [2, 2).
    while (p <= glyphs_.size()) {
      std::size_t pend = p;
      while (pend < glyphs_.size() && glyphs_[pend].cp != '\n') ++pend;
      if (maxW <= 0) AddLine(p, pend);
      else WrapParagraph(p, pend, maxW);
      p = pend + 1;
    }
    if (request_.maxHeight > 0) {
      // Only whole lines are kept: a height of 50 with lines of 20 gives 2.5, so two stay, and a
      // height of 10 keeps none. The small term stops float error from losing a line that fits
      // exactly.
      const auto fit = static_cast<std::size_t>(std::floor(request_.maxHeight / lineHeight_ + 1e-4f));
      if (lines_.size() > fit) lines_.resize(fit);
    }
  }

  /// Greedy wrapping: words (and single CJK characters) go on the line while it fits; a word longer
  /// than a whole line is cut between characters.
  void WrapParagraph(std::size_t a, std::size_t b, float maxW) {
    // [lineStart, i) is the line being built, and hasContent says whether it holds a non-space
    // yet. At 10 px a glyph and maxW 45, "aa" fits, "aa bb" needs 50, so "aa" is closed and "bb"
    // is tried again on a new line.
    std::size_t lineStart = a;
    std::size_t i = a;
    bool hasContent = false;
    const std::size_t linesBefore = lines_.size();
    while (i < b) {
      std::size_t unitEnd = i + 1;
      if (glyphs_[i].cp != ' ' && !BreaksAnywhere(glyphs_[i].cp)) {
        while (unitEnd < b && glyphs_[unitEnd].cp != ' ' && !BreaksAnywhere(glyphs_[unitEnd].cp)) ++unitEnd;
      }
      if (glyphs_[i].cp == ' ') {
        if (!hasContent) lineStart = unitEnd;  // no leading spaces on a wrapped line
        i = unitEnd;
        continue;
      }
      // Measuring from lineStart counts the spaces skipped since the last word, and the kerning
      // between units.
      if (Width(lineStart, unitEnd) <= maxW) {
        hasContent = true;
        i = unitEnd;
        continue;
      }
      if (hasContent) {
        AddLine(lineStart, i);
        lineStart = i;
        hasContent = false;
        continue;  // the unit starts the next line
      }
      // A unit wider than a line: cut it where it overflows (at least one character per line).
      std::size_t cut = i + 1;
      while (cut < unitEnd && Width(lineStart, cut + 1) <= maxW) ++cut;
      // At 10 px a glyph and maxW 25, "abcdef" becomes "ab", "cd" and "ef". Taking at least one
      // glyph guarantees progress even when maxW is narrower than any glyph.
      AddLine(lineStart, cut);
      lineStart = i = cut;
    }
    // An empty or all-space paragraph still gets one line, so blank lines keep their height.
    if (hasContent || lines_.size() == linesBefore) AddLine(lineStart, std::max(lineStart, b));
  }

  const TextRasterRequest& request_;
  TTF_Font* primary_ = nullptr;
  TTF_Font* fallback_ = nullptr;
  bool usesFallback_ = false;
  std::vector<Glyph> glyphs_;
  std::vector<Line> lines_;
  float lineHeight_ = 1;
  int ascent_ = 0;
};

/// Copies a rendered run's coverage into the raster at (x, y) from its top-left corner.
void Blit(const SDL_Surface* s, Image& img, int x0, int y0) {
  // ARGB8888 has alpha in the top byte and needs no conversion. Either path reads pixels as 32-bit
  // values.
  const bool fast = s->format->format == SDL_PIXELFORMAT_ARGB8888;
  for (int y = 0; y < s->h; ++y) {
    const int ty = y0 + y;
    if (ty < 0 || ty >= img.height) continue;
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const int tx = x0 + x;
      if (tx < 0 || tx >= img.width) continue;
      Uint8 a;
      if (fast) {
        a = static_cast<Uint8>(row[x] >> 24);
      } else {
        Uint8 r, g, b;
        SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
      }
      if (a == 0) continue;
      std::uint8_t* px = img.At(tx, ty);
      px[0] = px[1] = px[2] = 255;
      // Neighbouring runs may overlap, so the stronger coverage wins instead of the later run
      // thinning the earlier one.
      px[3] = std::max(px[3], a);
    }
  }
}

}  // namespace

bool TextRaster::Available() { return Fonts().Get(kPrimary, 16) != nullptr; }

void TextRaster::SetFontFiles(std::string primary, std::string fallback) {
  Fonts().SetFiles(std::move(primary), std::move(fallback));
}

TextMetrics TextRaster::Measure(const TextRasterRequest& request) {
  if (request.pixelSize <= 0 || request.text.empty()) return {};
  Layout layout(request);
  return layout.ok() ? layout.Metrics() : TextMetrics{};
}

TextRasterResult TextRaster::Render(const TextRasterRequest& request) {
  TextRasterResult result;
  if (request.pixelSize <= 0 || request.text.empty()) return result;
  Layout layout(request);
  if (!layout.ok()) return result;
  result.metrics = layout.Metrics();
  const int w = static_cast<int>(std::ceil(result.metrics.width));
  const int h = static_cast<int>(std::ceil(result.metrics.height));
  // Text made only of spaces or breaks has metrics but no image.
  if (w <= 0 || h <= 0 || result.metrics.glyphs == 0) return result;
  auto img = std::make_shared<Image>(w, h);
  img->name = "text";
  const SDL_Color white{255, 255, 255, 255};
  const auto& glyphs = layout.glyphs();
  std::string run;
  float top = 0;
  for (const Line& line : layout.lines()) {
    // With w = 101 and a line of 40, slack is 61: x starts at 30 when centred and at 61 when
    // right-aligned.
    const float slack = static_cast<float>(w) - line.width;
    float x = request.horizontalAlign == 1 ? std::floor(slack / 2) : request.horizontalAlign == 2 ? slack : 0;
    std::size_t i = line.begin;
    while (i < line.end) {
      const int face = glyphs[i].face;
      run.clear();
      while (i < line.end && glyphs[i].face == face) AppendUtf8(run, glyphs[i++].cp);
      TTF_Font* font = layout.FontFor(face);
      int rw = 0, rh = 0;
      TTF_SizeUTF8(font, run.c_str(), &rw, &rh);
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.c_str(), white)) {
        // Each surface starts at its own font's ascent above the baseline. With a layout ascent of
        // 20 and a font ascent of 15, the run is placed 5 px below the line top.
        const int baselineY = static_cast<int>(top) + layout.ascent();
        Blit(s, *img, static_cast<int>(x), baselineY - TTF_FontAscent(font));
        SDL_FreeSurface(s);
      }
      // Advances by the measured width, not the surface's, to agree with Layout::Width; a run that
      // fails to render leaves a gap of its size.
      x += static_cast<float>(rw);
    }
    top += layout.lineHeight();
  }
  result.image = std::move(img);
  return result;
}
