#include "pdf/MuPdfText.h"

extern "C" {
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>

// Every fz_try below guards plain C calls only: a longjmp out of MuPDF must
// never skip a C++ destructor. Values assigned inside a guarded region and
// read after it are marked with fz_var.

namespace MuPdfText {

struct TDocument {
  fz_context* Context = nullptr;
  pdf_document* Pdf = nullptr;
  bool NeedsPassword = false;
  int Pages = -1;           // counted by PageCount, once
  bool TreeLoaded = false;  // pdf_load_page_tree succeeded: Close drops it
  char Problem[256] = {};   // what the page tree walk found wrong (C text: set inside guarded regions)
};

namespace {

void Silent(void* user, const char* message) {
  (void)user;
  (void)message;
}

// The context of the last document closed, kept for the next one: a file is
// opened twice in a row (once to see that it is a PDF at all, once to read
// it), and a new context costs more than opening a small statement, most of
// it for the empty tables of its resource store. A kept context holds
// nothing of the document it served: its store is emptied on the way in.
class TSpareContext {
 public:
  ~TSpareContext() {
    if (FContext) fz_drop_context(FContext);
  }

  // Kept out of line: inlined into Open, its locals would sit in a
  // function that calls setjmp.
  [[gnu::noinline]] fz_context* Take() {
    std::lock_guard<std::mutex> lock(FMutex);
    return std::exchange(FContext, nullptr);
  }

  // Keeps `ctx` or, when one is kept already, drops it.
  void Give(fz_context* ctx) {
    fz_empty_store(ctx);
    {
      std::lock_guard<std::mutex> lock(FMutex);
      if (!FContext) {
        FContext = ctx;
        return;
      }
    }
    fz_drop_context(ctx);
  }

 private:
  std::mutex FMutex;
  fz_context* FContext = nullptr;
};

TSpareContext& SpareContext() {
  static TSpareContext spare;
  return spare;
}

fz_context* NewContext() {
  if (fz_context* spare = SpareContext().Take()) return spare;
  fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
  if (!ctx) return nullptr;
  fz_set_warning_callback(ctx, Silent, nullptr);
  fz_set_error_callback(ctx, Silent, nullptr);
  return ctx;
}

// Rotation snapped to a quarter turn the way viewers do.
int NormaliseRotation(int rotate) {
  if (rotate < 0) rotate = 360 - ((-rotate) % 360);
  if (rotate >= 360) rotate = rotate % 360;
  rotate = 90 * ((rotate + 45) / 90);
  return rotate >= 360 ? 0 : rotate;
}

// The page's geometry as its dictionary gives it. Plain C, may throw.
struct TPageGeometry {
  fz_rect MediaBox;
  int Rotation;
  fz_matrix Ctm;  // user space -> upright page, y down, origin top left
  fz_rect Upright;
};

TPageGeometry ReadGeometry(fz_context* ctx, pdf_obj* pageObj) {
  TPageGeometry g;
  fz_rect box = pdf_to_rect(ctx, pdf_dict_get_inheritable(ctx, pageObj, PDF_NAME(MediaBox)));
  if (fz_is_empty_rect(box)) box = fz_make_rect(0, 0, 612, 792);
  g.MediaBox.x0 = fz_min(box.x0, box.x1);
  g.MediaBox.x1 = fz_max(box.x0, box.x1);
  g.MediaBox.y0 = fz_min(box.y0, box.y1);
  g.MediaBox.y1 = fz_max(box.y0, box.y1);
  if (g.MediaBox.x1 - g.MediaBox.x0 < 1 || g.MediaBox.y1 - g.MediaBox.y0 < 1)
    g.MediaBox = fz_make_rect(0, 0, 612, 792);
  g.Rotation = NormaliseRotation(pdf_to_int(ctx, pdf_dict_get_inheritable(ctx, pageObj, PDF_NAME(Rotate))));
  // Flip y, turn by the page's rotation, then move the turned box to 0,0.
  fz_matrix ctm = fz_pre_rotate(fz_scale(1, -1), static_cast<float>(-g.Rotation));
  fz_rect turned = fz_transform_rect(g.MediaBox, ctm);
  g.Ctm = fz_concat(ctm, fz_translate(-turned.x0, -turned.y0));
  g.Upright = fz_transform_rect(g.MediaBox, g.Ctm);
  return g;
}

// Copies `text` into a C buffer unless it holds something already: the first
// problem is the one worth telling.
void NoteProblem(char* buffer, std::size_t size, const char* text) {
  if (buffer[0] != 0 || !text) return;
  fz_strlcpy(buffer, text, size);
}

// ---- The page tree, walked once. Plain C, may throw.

struct TTreeWalk {
  pdf_mark_bits* Seen;  // tree nodes walked, by object number
  int Leaves;
  int Short;            // tree nodes that promise more pages than they hold
  int Clean;            // every node typed, every count right, nothing walked twice
  const char* Problem;  // static text
};

// The pages under `node`. A node counts as a tree node the way MuPDF's own
// page lookup takes it (typed /Pages, or untyped with kids and no media
// box); anything else is a page.
int WalkPageTree(fz_context* ctx, pdf_obj* node, int depth, TTreeWalk* walk) {
  pdf_obj* type = pdf_dict_get(ctx, node, PDF_NAME(Type));
  pdf_obj* kids = pdf_dict_get(ctx, node, PDF_NAME(Kids));
  const int inner =
      type ? pdf_name_eq(ctx, type, PDF_NAME(Pages)) : (kids && !pdf_dict_get(ctx, node, PDF_NAME(MediaBox)));
  if (!inner) {
    if (!pdf_name_eq(ctx, type, PDF_NAME(Page)) || !pdf_is_indirect(ctx, node)) walk->Clean = 0;
    ++walk->Leaves;
    return 1;
  }
  if (depth >= kMaxTreeDepth) {
    walk->Clean = 0;
    if (!walk->Problem) walk->Problem = "the page tree is nested deeper than any document's";
    return 0;
  }
  if (pdf_mark_bits_set(ctx, walk->Seen, node)) {
    walk->Clean = 0;
    if (!walk->Problem) walk->Problem = "the page tree lists itself";
    return 0;
  }
  if (!type) walk->Clean = 0;
  const int n = pdf_array_len(ctx, kids);
  int count = 0;
  for (int i = 0; i < n; ++i) count += WalkPageTree(ctx, pdf_array_get(ctx, kids, i), depth + 1, walk);
  pdf_obj* claimed = pdf_dict_get(ctx, node, PDF_NAME(Count));
  if (n == 0 || !pdf_is_int(ctx, claimed) || pdf_to_int(ctx, claimed) != count) walk->Clean = 0;
  if (pdf_to_int(ctx, claimed) > count) ++walk->Short;
  return count;
}

// ---- Content size: the page's content streams, decompressed, counted up
// to the limit without keeping them. Plain C; a stream that cannot be
// decompressed counts as far as it goes (the run meets the same fault).

std::size_t CountStream(fz_context* ctx, pdf_obj* stream, std::size_t total) {
  fz_stream* in = nullptr;
  fz_var(in);
  fz_var(total);
  fz_try(ctx) {
    in = pdf_open_stream(ctx, stream);
    unsigned char buffer[16384];
    for (std::size_t got; total <= kMaxContentBytes && (got = fz_read(ctx, in, buffer, sizeof buffer)) > 0;)
      total += got;
  }
  fz_always(ctx) { fz_drop_stream(ctx, in); }
  fz_catch(ctx) {
    // Counted as far as it could be read.
  }
  return total;
}

bool ContentWithinLimit(fz_context* ctx, pdf_obj* pageObj) {
  pdf_obj* contents = pdf_dict_get(ctx, pageObj, PDF_NAME(Contents));
  std::size_t total = 0;
  if (pdf_is_array(ctx, contents)) {
    const int n = pdf_array_len(ctx, contents);
    for (int i = 0; i < n && total <= kMaxContentBytes; ++i) {
      pdf_obj* part = pdf_array_get(ctx, contents, i);
      if (pdf_is_stream(ctx, part)) total = CountStream(ctx, part, total);
    }
  } else if (pdf_is_stream(ctx, contents)) {
    total = CountStream(ctx, contents, 0);
  }
  return total <= kMaxContentBytes;
}

TPoint ToPoint(fz_point p) { return TPoint{p.x, p.y}; }

bool IsSpaceCode(int c) { return c == ' ' || c == '\t' || c == 0xA0 || (c >= 0x2000 && c <= 0x200A); }

void CollectChars(fz_stext_page* text, std::vector<TChar>& chars) {
  // Counted first: a page's characters fill a few hundred kilobytes, and
  // growing the buffer step by step would fault in twice that.
  std::size_t count = 0;
  for (fz_stext_block* block = text->first_block; block; block = block->next) {
    if (block->type != FZ_STEXT_BLOCK_TEXT) continue;
    for (fz_stext_line* line = block->u.t.first_line; line; line = line->next)
      for (fz_stext_char* ch = line->first_char; ch; ch = ch->next) ++count;
  }
  chars.reserve(chars.size() + count);
  for (fz_stext_block* block = text->first_block; block; block = block->next) {
    if (block->type != FZ_STEXT_BLOCK_TEXT) continue;
    for (fz_stext_line* line = block->u.t.first_line; line; line = line->next) {
      for (fz_stext_char* ch = line->first_char; ch; ch = ch->next) {
        if (ch->c < 0x20 && ch->c != '\t') continue;
        TChar c;
        c.Code = static_cast<char32_t>(ch->c);
        c.Quad =
            TQuad{ToPoint(ch->quad.ul), ToPoint(ch->quad.ur), ToPoint(ch->quad.ll), ToPoint(ch->quad.lr)};
        c.Origin = ToPoint(ch->origin);
        c.Direction = ToPoint(line->dir);
        c.Size = ch->size;
        c.Colour = static_cast<std::uint32_t>(ch->color) & 0xFFFFFFu;
        c.IsSpace = IsSpaceCode(ch->c);
        if (c.IsSpace) c.Code = U' ';
        chars.push_back(c);
      }
    }
  }
}

// ---- Rules: a device that passes every call on to the text device and
// notes the horizontal rules among the drawn paths. Plain C: MuPDF calls it,
// and may longjmp through it.

// The longest side of a mark below which a path is no rule, and the
// thickness above which it is a band or a box, not a rule (points).
constexpr float kRuleMinLength = 20;
constexpr float kRuleMaxThickness = 3;

struct TRuleDevice {
  fz_device Super;
  fz_device* Inner;
  fz_cookie* Cookie;  // its abort flag stops the interpreter between operators
  int Count;
  std::size_t Chars;  // characters drawn so far
  std::size_t Calls;  // drawing calls so far
  int Overflow;       // the page went past kMaxChars or kMaxDrawingCalls
  TRule Rules[kMaxRules];
};

// Counts one drawing call (and the characters it draws); past the page's
// limits the run is stopped: the interpreter is told to abort, and the call
// throws so that nothing more is drawn.
void CountCall(fz_context* ctx, fz_device* d, std::size_t chars) {
  TRuleDevice* dev = reinterpret_cast<TRuleDevice*>(d);
  dev->Chars += chars;
  ++dev->Calls;
  if (dev->Overflow || dev->Chars > kMaxChars || dev->Calls > kMaxDrawingCalls) {
    dev->Overflow = 1;
    if (dev->Cookie) dev->Cookie->abort = 1;
    fz_throw(ctx, FZ_ERROR_ABORT, "the page holds more than any statement");
  }
}

std::size_t CharsOf(const fz_text* text) {
  std::size_t chars = 0;
  for (const fz_text_span* span = text ? text->head : nullptr; span; span = span->next)
    chars += static_cast<std::size_t>(span->len > 0 ? span->len : 0);
  return chars;
}

void AddRule(TRuleDevice* dev, float x0, float x1, float y) {
  if (dev->Count >= kMaxRules) return;
  TRule& r = dev->Rules[dev->Count++];
  r.X0 = fz_min(x0, x1);
  r.X1 = fz_max(x0, x1);
  r.Y = y;
}

// What the path walker keeps of the subpath being walked, in page
// coordinates.
struct TWalk {
  TRuleDevice* Device;
  fz_matrix Ctm;
  bool Stroke;
  fz_point Start;    // of the subpath
  fz_point Current;  // the pen
  fz_rect Bounds;    // of the subpath (fills)
  bool Straight;     // the subpath holds no curve (fills)
};

// A filled subpath that is a thin horizontal bar is a rule.
void EndFilledSubpath(TWalk* w) {
  const fz_rect b = w->Bounds;
  if (w->Straight && !fz_is_empty_rect(b) && b.y1 - b.y0 <= kRuleMaxThickness && b.x1 - b.x0 >= kRuleMinLength)
    AddRule(w->Device, b.x0, b.x1, (b.y0 + b.y1) / 2);
}

// A stroked segment that runs horizontally is a rule.
void StrokedSegment(TWalk* w, fz_point a, fz_point b) {
  if (fz_abs(a.y - b.y) <= 1 && fz_abs(a.x - b.x) >= kRuleMinLength) AddRule(w->Device, a.x, b.x, (a.y + b.y) / 2);
}

void WalkMove(fz_context* ctx, void* arg, float x, float y) {
  (void)ctx;
  TWalk* w = static_cast<TWalk*>(arg);
  if (!w->Stroke) EndFilledSubpath(w);
  w->Start = w->Current = fz_transform_point(fz_make_point(x, y), w->Ctm);
  w->Bounds = fz_make_rect(w->Start.x, w->Start.y, w->Start.x, w->Start.y);
  w->Straight = true;
}

void WalkLine(fz_context* ctx, void* arg, float x, float y) {
  (void)ctx;
  TWalk* w = static_cast<TWalk*>(arg);
  const fz_point p = fz_transform_point(fz_make_point(x, y), w->Ctm);
  if (w->Stroke) StrokedSegment(w, w->Current, p);
  else w->Bounds = fz_include_point_in_rect(w->Bounds, p);
  w->Current = p;
}

void WalkCurve(fz_context* ctx, void* arg, float x1, float y1, float x2, float y2, float x3, float y3) {
  (void)ctx;
  (void)x1;
  (void)y1;
  (void)x2;
  (void)y2;
  TWalk* w = static_cast<TWalk*>(arg);
  w->Straight = false;
  w->Current = fz_transform_point(fz_make_point(x3, y3), w->Ctm);
}

void WalkClose(fz_context* ctx, void* arg) {
  (void)ctx;
  TWalk* w = static_cast<TWalk*>(arg);
  if (w->Stroke) StrokedSegment(w, w->Current, w->Start);
  w->Current = w->Start;
}

void WalkRect(fz_context* ctx, void* arg, float x0, float y0, float x1, float y1) {
  WalkMove(ctx, arg, x0, y0);
  WalkLine(ctx, arg, x1, y0);
  WalkLine(ctx, arg, x1, y1);
  WalkLine(ctx, arg, x0, y1);
  WalkClose(ctx, arg);
}

const fz_path_walker kRuleWalker = {WalkMove, WalkLine, WalkCurve, WalkClose, nullptr, nullptr, nullptr, WalkRect};

void CollectRules(fz_context* ctx, TRuleDevice* dev, const fz_path* path, fz_matrix ctm, bool stroke) {
  TWalk w{};
  w.Device = dev;
  w.Ctm = ctm;
  w.Stroke = stroke;
  w.Bounds = fz_empty_rect;
  w.Straight = false;
  fz_walk_path(ctx, path, &kRuleWalker, &w);
  if (!stroke) EndFilledSubpath(&w);
}

void RuleFillPath(fz_context* ctx, fz_device* d, const fz_path* path, int evenOdd, fz_matrix ctm,
                  fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
  CountCall(ctx, d, 0);
  TRuleDevice* dev = reinterpret_cast<TRuleDevice*>(d);
  if (alpha > 0) CollectRules(ctx, dev, path, ctm, false);
  fz_fill_path(ctx, dev->Inner, path, evenOdd, ctm, cs, color, alpha, params);
}

void RuleStrokePath(fz_context* ctx, fz_device* d, const fz_path* path, const fz_stroke_state* stroke,
                    fz_matrix ctm, fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
  CountCall(ctx, d, 0);
  TRuleDevice* dev = reinterpret_cast<TRuleDevice*>(d);
  if (alpha > 0 && (!stroke || stroke->linewidth * fz_matrix_expansion(ctm) <= kRuleMaxThickness))
    CollectRules(ctx, dev, path, ctm, true);
  fz_stroke_path(ctx, dev->Inner, path, stroke, ctm, cs, color, alpha, params);
}

fz_device* Inner(fz_device* d) { return reinterpret_cast<TRuleDevice*>(d)->Inner; }

void RuleClose(fz_context* ctx, fz_device* d) { fz_close_device(ctx, Inner(d)); }
void RuleClipPath(fz_context* ctx, fz_device* d, const fz_path* p, int eo, fz_matrix m, fz_rect s) {
  CountCall(ctx, d, 0);
  fz_clip_path(ctx, Inner(d), p, eo, m, s);
}
void RuleClipStrokePath(fz_context* ctx, fz_device* d, const fz_path* p, const fz_stroke_state* st, fz_matrix m,
                        fz_rect s) {
  CountCall(ctx, d, 0);
  fz_clip_stroke_path(ctx, Inner(d), p, st, m, s);
}
void RuleFillText(fz_context* ctx, fz_device* d, const fz_text* t, fz_matrix m, fz_colorspace* cs, const float* c,
                  float a, fz_color_params cp) {
  CountCall(ctx, d, CharsOf(t));
  fz_fill_text(ctx, Inner(d), t, m, cs, c, a, cp);
}
void RuleStrokeText(fz_context* ctx, fz_device* d, const fz_text* t, const fz_stroke_state* st, fz_matrix m,
                    fz_colorspace* cs, const float* c, float a, fz_color_params cp) {
  CountCall(ctx, d, CharsOf(t));
  fz_stroke_text(ctx, Inner(d), t, st, m, cs, c, a, cp);
}
void RuleClipText(fz_context* ctx, fz_device* d, const fz_text* t, fz_matrix m, fz_rect s) {
  CountCall(ctx, d, CharsOf(t));
  fz_clip_text(ctx, Inner(d), t, m, s);
}
void RuleClipStrokeText(fz_context* ctx, fz_device* d, const fz_text* t, const fz_stroke_state* st, fz_matrix m,
                        fz_rect s) {
  CountCall(ctx, d, CharsOf(t));
  fz_clip_stroke_text(ctx, Inner(d), t, st, m, s);
}
void RuleIgnoreText(fz_context* ctx, fz_device* d, const fz_text* t, fz_matrix m) {
  CountCall(ctx, d, CharsOf(t));
  fz_ignore_text(ctx, Inner(d), t, m);
}
void RuleFillShade(fz_context* ctx, fz_device* d, fz_shade* sh, fz_matrix m, float a, fz_color_params cp) {
  CountCall(ctx, d, 0);
  fz_fill_shade(ctx, Inner(d), sh, m, a, cp);
}
void RuleFillImage(fz_context* ctx, fz_device* d, fz_image* i, fz_matrix m, float a, fz_color_params cp) {
  CountCall(ctx, d, 0);
  fz_fill_image(ctx, Inner(d), i, m, a, cp);
}
void RuleFillImageMask(fz_context* ctx, fz_device* d, fz_image* i, fz_matrix m, fz_colorspace* cs, const float* c,
                       float a, fz_color_params cp) {
  CountCall(ctx, d, 0);
  fz_fill_image_mask(ctx, Inner(d), i, m, cs, c, a, cp);
}
void RuleClipImageMask(fz_context* ctx, fz_device* d, fz_image* i, fz_matrix m, fz_rect s) {
  CountCall(ctx, d, 0);
  fz_clip_image_mask(ctx, Inner(d), i, m, s);
}
void RulePopClip(fz_context* ctx, fz_device* d) { fz_pop_clip(ctx, Inner(d)); }
void RuleBeginMask(fz_context* ctx, fz_device* d, fz_rect r, int l, fz_colorspace* cs, const float* bc,
                   fz_color_params cp) {
  CountCall(ctx, d, 0);
  fz_begin_mask(ctx, Inner(d), r, l, cs, bc, cp);
}
void RuleEndMask(fz_context* ctx, fz_device* d) { fz_end_mask(ctx, Inner(d)); }
void RuleBeginGroup(fz_context* ctx, fz_device* d, fz_rect r, fz_colorspace* cs, int i, int k, int b, float a) {
  CountCall(ctx, d, 0);
  fz_begin_group(ctx, Inner(d), r, cs, i, k, b, a);
}
void RuleEndGroup(fz_context* ctx, fz_device* d) { fz_end_group(ctx, Inner(d)); }
int RuleBeginTile(fz_context* ctx, fz_device* d, fz_rect a, fz_rect v, float xs, float ys, fz_matrix m, int id) {
  CountCall(ctx, d, 0);
  return fz_begin_tile_id(ctx, Inner(d), a, v, xs, ys, m, id);
}
void RuleEndTile(fz_context* ctx, fz_device* d) { fz_end_tile(ctx, Inner(d)); }
void RuleRenderFlags(fz_context* ctx, fz_device* d, int set, int clear) { fz_render_flags(ctx, Inner(d), set, clear); }
void RuleDefaultColorspaces(fz_context* ctx, fz_device* d, fz_default_colorspaces* cs) {
  fz_set_default_colorspaces(ctx, Inner(d), cs);
}
void RuleBeginLayer(fz_context* ctx, fz_device* d, const char* name) { fz_begin_layer(ctx, Inner(d), name); }
void RuleEndLayer(fz_context* ctx, fz_device* d) { fz_end_layer(ctx, Inner(d)); }

// Wraps `inner`, which the caller keeps and drops itself. May throw.
TRuleDevice* NewRuleDevice(fz_context* ctx, fz_device* inner, fz_cookie* cookie) {
  TRuleDevice* dev = fz_new_derived_device(ctx, TRuleDevice);
  dev->Inner = inner;
  dev->Cookie = cookie;
  dev->Count = 0;
  dev->Chars = 0;
  dev->Calls = 0;
  dev->Overflow = 0;
  // The interpreter reads the hints (skip images, ...) off the outer device.
  dev->Super.hints = inner->hints;
  dev->Super.flags = inner->flags;
  dev->Super.close_device = RuleClose;
  dev->Super.fill_path = RuleFillPath;
  dev->Super.stroke_path = RuleStrokePath;
  dev->Super.clip_path = RuleClipPath;
  dev->Super.clip_stroke_path = RuleClipStrokePath;
  dev->Super.fill_text = RuleFillText;
  dev->Super.stroke_text = RuleStrokeText;
  dev->Super.clip_text = RuleClipText;
  dev->Super.clip_stroke_text = RuleClipStrokeText;
  dev->Super.ignore_text = RuleIgnoreText;
  dev->Super.fill_shade = RuleFillShade;
  dev->Super.fill_image = RuleFillImage;
  dev->Super.fill_image_mask = RuleFillImageMask;
  dev->Super.clip_image_mask = RuleClipImageMask;
  dev->Super.pop_clip = RulePopClip;
  dev->Super.begin_mask = RuleBeginMask;
  dev->Super.end_mask = RuleEndMask;
  dev->Super.begin_group = RuleBeginGroup;
  dev->Super.end_group = RuleEndGroup;
  dev->Super.begin_tile = RuleBeginTile;
  dev->Super.end_tile = RuleEndTile;
  dev->Super.render_flags = RuleRenderFlags;
  dev->Super.set_default_colorspaces = RuleDefaultColorspaces;
  dev->Super.begin_layer = RuleBeginLayer;
  dev->Super.end_layer = RuleEndLayer;
  return dev;
}

}  // namespace

TDocument* Open(const char* fileName, TOpenStatus* status) {
  *status = TOpenStatus::Damaged;
  fz_context* ctx = NewContext();
  if (!ctx) return nullptr;
  pdf_document* pdf = nullptr;
  int needsPassword = 0;
  fz_var(pdf);
  fz_var(needsPassword);
  fz_try(ctx) {
    pdf = pdf_open_document(ctx, fileName);
    needsPassword = pdf_needs_password(ctx, pdf);
    // A file so broken that its page tree cannot be found is no statement.
    if (!needsPassword) pdf_count_pages(ctx, pdf);
  }
  fz_catch(ctx) {
    pdf_drop_document(ctx, pdf);
    SpareContext().Give(ctx);
    return nullptr;
  }
  TDocument* document = new TDocument;
  document->Context = ctx;
  document->Pdf = pdf;
  document->NeedsPassword = needsPassword != 0;
  *status = needsPassword ? TOpenStatus::NeedsPassword : TOpenStatus::Ok;
  return document;
}

TOpenStatus Authenticate(TDocument* document, const char* password) {
  if (!document) return TOpenStatus::Damaged;
  if (!document->NeedsPassword) return TOpenStatus::Ok;
  fz_context* ctx = document->Context;
  int ok = 0;
  fz_var(ok);
  fz_try(ctx) { ok = pdf_authenticate_password(ctx, document->Pdf, password ? password : ""); }
  fz_catch(ctx) { ok = 0; }
  if (!ok) return TOpenStatus::WrongPassword;
  document->NeedsPassword = false;
  return TOpenStatus::Ok;
}

bool NeedsPassword(const TDocument* document) { return document && document->NeedsPassword; }

int PageCount(TDocument* document) {
  if (!document || document->NeedsPassword) return 0;
  if (document->Pages >= 0) return document->Pages;
  fz_context* ctx = document->Context;
  pdf_document* pdf = document->Pdf;
  TTreeWalk walk{nullptr, 0, 0, 1, nullptr};
  int loaded = 0;
  int claimed = 0;
  fz_var(walk);
  fz_var(loaded);
  fz_var(claimed);
  fz_try(ctx) {
    pdf_obj* root = pdf_dict_getp(ctx, pdf_trailer(ctx, pdf), "Root/Pages");
    if (!root) fz_throw(ctx, FZ_ERROR_GENERIC, "the file has no page tree");
    walk.Seen = pdf_new_mark_bits(ctx, pdf);
    WalkPageTree(ctx, root, 0, &walk);
    claimed = pdf_count_pages(ctx, pdf);
    // A sound tree is loaded once, so that finding page n costs nothing;
    // MuPDF otherwise walks the tree from its root for every page.
    if (walk.Clean && walk.Leaves > 0 && walk.Leaves == claimed) {
      pdf_load_page_tree(ctx, pdf);
      loaded = 1;
    }
  }
  fz_always(ctx) { pdf_drop_mark_bits(ctx, walk.Seen); }
  fz_catch(ctx) { NoteProblem(document->Problem, sizeof document->Problem, fz_caught_message(ctx)); }
  NoteProblem(document->Problem, sizeof document->Problem, walk.Problem);
  document->TreeLoaded = loaded != 0;
  // A tree whose counts promise pages it does not hold is read as MuPDF
  // numbers its pages (by those counts): a page after a node that promises
  // more than it holds keeps its number, and the promise becomes a page that
  // cannot be read, one per such node at most, whatever it claims. MuPDF
  // loads no page past the root's count, so a tree that holds more pages
  // than it claims is read as far as it claims.
  document->Pages = walk.Leaves;
  if (!loaded && claimed > walk.Leaves) document->Pages = walk.Leaves + std::min(walk.Short, claimed - walk.Leaves);
  if (!loaded && claimed < walk.Leaves) document->Pages = std::max(claimed, 0);
  return document->Pages;
}

std::string DocumentProblem(TDocument* document) {
  if (!document) return {};
  PageCount(document);
  if (document->Problem[0] != 0) return document->Problem;
  if (document->Pdf && document->Pdf->repair_attempted) return "its index of objects is broken or the file is cut short";
  return {};
}

bool ReadPage(TDocument* document, int index, TPageText* page) {
  // Cleared, not replaced: a caller reading page after page into one
  // TPageText keeps the character buffer of the page before.
  std::vector<TChar> buffer = std::move(page->Chars);
  buffer.clear();
  *page = TPageText();
  page->Chars = std::move(buffer);
  if (!document || document->NeedsPassword) return false;
  fz_context* ctx = document->Context;
  pdf_page* pdfPage = nullptr;
  fz_stext_page* text = nullptr;
  fz_device* device = nullptr;
  TRuleDevice* rules = nullptr;
  TPageGeometry geometry{};
  bool loaded = false;
  int tooLarge = 0;
  int failure = FZ_ERROR_NONE;
  char problem[256] = {};
  fz_cookie cookie{};
  fz_var(pdfPage);
  fz_var(text);
  fz_var(device);
  fz_var(rules);
  fz_var(loaded);
  fz_var(geometry);
  fz_var(tooLarge);
  fz_var(failure);

  fz_try(ctx) {
    pdfPage = pdf_load_page(ctx, document->Pdf, index);
#if FZ_VERSION_MAJOR == 1 && FZ_VERSION_MINOR == 21
    // MuPDF 1.21 hands a page found through a loaded page tree to the page
    // with one reference too many (the lookup keeps it, and the page keeps it
    // again); without this each page read would stay in memory until exit.
    if (document->TreeLoaded) pdf_drop_obj(ctx, pdfPage->obj);
#endif
    geometry = ReadGeometry(ctx, pdfPage->obj);
    loaded = true;
    if (!ContentWithinLimit(ctx, pdfPage->obj)) {
      tooLarge = 1;
    } else {
      text = fz_new_stext_page(ctx, geometry.Upright);
      fz_stext_options options;
      options.flags = FZ_STEXT_INHIBIT_SPACES;
      options.scale = 1;
      device = fz_new_stext_device(ctx, text, &options);
      rules = NewRuleDevice(ctx, device, &cookie);
      // pdf_run_page_contents puts MuPDF's own page transform (crop box
      // based) in front of ours; undo it so that positions follow the media
      // box.
      fz_rect cropBounds;
      fz_matrix pageCtm;
      pdf_page_transform(ctx, pdfPage, &cropBounds, &pageCtm);
      pdf_run_page_contents(ctx, pdfPage, &rules->Super, fz_concat(fz_invert_matrix(pageCtm), geometry.Ctm),
                            &cookie);
      fz_close_device(ctx, &rules->Super);
    }
  }
  fz_always(ctx) {
    if (pdfPage) fz_drop_page(ctx, &pdfPage->super);
  }
  fz_catch(ctx) {
    // Keep what was read before the content broke off, and what stopped it.
    failure = fz_caught(ctx);
    fz_strlcpy(problem, fz_caught_message(ctx), sizeof problem);
  }
  if ((rules && rules->Overflow) || failure == FZ_ERROR_MEMORY) tooLarge = 1;
  // Rules noted before the content broke off are kept like its text.
  if (rules && loaded && !tooLarge) page->Rules.assign(rules->Rules, rules->Rules + rules->Count);
  fz_try(ctx) {
    if (rules) fz_drop_device(ctx, &rules->Super);
    fz_drop_device(ctx, device);
  }
  fz_catch(ctx) {
    // Dropping frees memory only.
  }
  if (!loaded || tooLarge || !text) {
    if (text) fz_drop_stext_page(ctx, text);
    page->Status = tooLarge ? TPageStatus::TooLarge : TPageStatus::Damaged;
    if (!tooLarge) page->Problem = problem;
    return false;
  }
  page->Problem = problem;
  page->Width = geometry.Upright.x1 - geometry.Upright.x0;
  page->Height = geometry.Upright.y1 - geometry.Upright.y0;
  page->MediaWidth = geometry.MediaBox.x1 - geometry.MediaBox.x0;
  page->MediaHeight = geometry.MediaBox.y1 - geometry.MediaBox.y0;
  page->Rotation = geometry.Rotation;
  CollectChars(text, page->Chars);
  fz_drop_stext_page(ctx, text);
  return true;
}

void Close(TDocument* document) {
  if (!document) return;
  if (document->TreeLoaded) pdf_drop_page_tree(document->Context, document->Pdf);
  pdf_drop_document(document->Context, document->Pdf);
  SpareContext().Give(document->Context);
  delete document;
}

}  // namespace MuPdfText

namespace MuPdfText {
namespace {

// The name the marks' font is given in the page resources.
constexpr const char* kMarkFont = "VarnokaMarkFont";

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

// The drawing of one page's marks in PDF user space: `toPdf` maps the
// upright page to it.
std::string MarksContent(const TMark* marks, std::size_t count, int page, fz_matrix toPdf) {
  std::string out = "Q q\n";
  for (std::size_t i = 0; i < count; ++i) {
    const TMark& m = marks[i];
    if (m.Page != page) continue;
    const std::string colour = Number(((m.Colour >> 16) & 0xFF) / 255.0) + ' ' +
                               Number(((m.Colour >> 8) & 0xFF) / 255.0) + ' ' + Number((m.Colour & 0xFF) / 255.0);
    if (m.Width > 0) {
      const fz_point corners[4] = {{float(m.Left), float(m.Top)},
                                   {float(m.Right), float(m.Top)},
                                   {float(m.Right), float(m.Bottom)},
                                   {float(m.Left), float(m.Bottom)}};
      out += colour + " RG " + Number(m.Width) + " w\n";
      for (int k = 0; k < 4; ++k) {
        const fz_point p = fz_transform_point(corners[k], toPdf);
        out += Number(p.x) + ' ' + Number(p.y) + (k == 0 ? " m\n" : " l\n");
      }
      out += "s\n";
    }
    if (m.Label && *m.Label) {
      // The label's baseline just above the box; glyphs upright on the page.
      const fz_matrix text = fz_concat(fz_make_matrix(float(m.LabelSize), 0, 0, float(-m.LabelSize),
                                                      float(m.Left), float(m.Top - 1)),
                                       toPdf);
      out += "BT /" + std::string(kMarkFont) + " 1 Tf " + colour + " rg " + Number(text.a) + ' ' + Number(text.b) +
             ' ' + Number(text.c) + ' ' + Number(text.d) + ' ' + Number(text.e) + ' ' + Number(text.f) + " Tm (";
      for (const char* c = m.Label; *c; ++c) {
        if (*c == '(' || *c == ')' || *c == '\\') out += '\\';
        out += *c;
      }
      out += ") Tj ET\n";
    }
  }
  out += "Q\n";
  return out;
}

}  // namespace

namespace {

// The matrices from each upright page to its user space. Plain C, guarded.
[[gnu::noinline]] bool PageTransforms(fz_context* ctx, pdf_document* doc, fz_matrix* toPdf, int pages) {
  bool ok = true;
  fz_var(ok);
  fz_try(ctx) {
    for (int i = 0; i < pages; ++i) toPdf[i] = fz_invert_matrix(ReadGeometry(ctx, pdf_lookup_page_obj(ctx, doc, i)).Ctm);
  }
  fz_catch(ctx) { ok = false; }
  return ok;
}

// Adds contents[i] after page i's content, the page's own content wrapped
// in "q" and "Q", and the marks' font to its resources; then writes the
// document to a new buffer. Plain C, guarded; null on failure.
[[gnu::noinline]] fz_buffer* AddAndWrite(fz_context* ctx, pdf_document* doc, const char* const* contents, int pages) {
  fz_buffer* buffer = nullptr;
  fz_buffer* result = nullptr;
  fz_output* output = nullptr;
  pdf_obj* font = nullptr;
  pdf_obj* fontRef = nullptr;
  bool ok = true;
  fz_var(buffer);
  fz_var(result);
  fz_var(output);
  fz_var(font);
  fz_var(fontRef);
  fz_var(ok);
  fz_try(ctx) {
    font = pdf_new_dict(ctx, doc, 4);
    pdf_dict_put(ctx, font, PDF_NAME(Type), PDF_NAME(Font));
    pdf_dict_put(ctx, font, PDF_NAME(Subtype), PDF_NAME(Type1));
    pdf_dict_put_name(ctx, font, PDF_NAME(BaseFont), "Helvetica");
    pdf_dict_put(ctx, font, PDF_NAME(Encoding), PDF_NAME(WinAnsiEncoding));
    fontRef = pdf_add_object(ctx, doc, font);
    for (int i = 0; i < pages; ++i) {
      pdf_obj* page = pdf_lookup_page_obj(ctx, doc, i);
      pdf_obj* resources = pdf_dict_get_inheritable(ctx, page, PDF_NAME(Resources));
      if (!pdf_is_dict(ctx, resources)) resources = pdf_dict_put_dict(ctx, page, PDF_NAME(Resources), 2);
      pdf_obj* fonts = pdf_dict_get(ctx, resources, PDF_NAME(Font));
      if (!pdf_is_dict(ctx, fonts)) fonts = pdf_dict_put_dict(ctx, resources, PDF_NAME(Font), 1);
      pdf_dict_puts(ctx, fonts, kMarkFont, fontRef);
      buffer = fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>("q\n"), 2);
      pdf_obj* before = pdf_add_stream(ctx, doc, buffer, nullptr, 0);
      fz_drop_buffer(ctx, buffer);
      buffer = nullptr;
      buffer = fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(contents[i]),
                                              strlen(contents[i]));
      pdf_obj* after = pdf_add_stream(ctx, doc, buffer, nullptr, 0);
      fz_drop_buffer(ctx, buffer);
      buffer = nullptr;
      pdf_obj* old = pdf_dict_get(ctx, page, PDF_NAME(Contents));
      pdf_obj* list = pdf_new_array(ctx, doc, 4);
      pdf_array_push_drop(ctx, list, before);
      if (pdf_is_array(ctx, old)) {
        for (int k = 0; k < pdf_array_len(ctx, old); ++k) pdf_array_push(ctx, list, pdf_array_get(ctx, old, k));
      } else if (old) {
        pdf_array_push(ctx, list, old);
      }
      pdf_array_push_drop(ctx, list, after);
      pdf_dict_put_drop(ctx, page, PDF_NAME(Contents), list);
    }
    result = fz_new_buffer(ctx, 1 << 16);
    output = fz_new_output_with_buffer(ctx, result);
    pdf_write_options options = pdf_default_write_options;
    pdf_write_document(ctx, doc, output, &options);
    fz_close_output(ctx, output);
  }
  fz_always(ctx) {
    fz_drop_output(ctx, output);
    fz_drop_buffer(ctx, buffer);
    pdf_drop_obj(ctx, font);
    pdf_drop_obj(ctx, fontRef);
  }
  fz_catch(ctx) { ok = false; }
  if (!ok) {
    fz_drop_buffer(ctx, result);
    return nullptr;
  }
  return result;
}

// The page drawn into a new pixmap. Plain C, guarded; null on failure.
[[gnu::noinline]] fz_pixmap* DrawPage(fz_context* ctx, pdf_document* doc, int index, double scale) {
  pdf_page* page = nullptr;
  fz_pixmap* pixmap = nullptr;
  fz_device* device = nullptr;
  bool ok = true;
  fz_var(page);
  fz_var(pixmap);
  fz_var(device);
  fz_var(ok);
  fz_try(ctx) {
    page = pdf_load_page(ctx, doc, index);
    const TPageGeometry geometry = ReadGeometry(ctx, page->obj);
    const fz_matrix zoom = fz_concat(geometry.Ctm, fz_scale(float(scale), float(scale)));
    const fz_irect area = fz_round_rect(fz_transform_rect(geometry.MediaBox, zoom));
    pixmap = fz_new_pixmap_with_bbox(ctx, fz_device_rgb(ctx), area, nullptr, 0);
    fz_clear_pixmap_with_value(ctx, pixmap, 0xFF);
    device = fz_new_draw_device(ctx, fz_identity, pixmap);
    // As in ReadPage: MuPDF's crop-box transform undone, the media box's put in.
    fz_rect cropBounds;
    fz_matrix pageCtm;
    pdf_page_transform(ctx, page, &cropBounds, &pageCtm);
    pdf_run_page_contents(ctx, page, device, fz_concat(fz_invert_matrix(pageCtm), zoom), nullptr);
    fz_close_device(ctx, device);
  }
  fz_always(ctx) {
    fz_drop_device(ctx, device);
    if (page) fz_drop_page(ctx, &page->super);
  }
  fz_catch(ctx) { ok = false; }
  if (!ok) {
    fz_drop_pixmap(ctx, pixmap);
    return nullptr;
  }
  return pixmap;
}

}  // namespace

bool WriteMarked(TDocument* document, const TMark* marks, std::size_t count, std::vector<unsigned char>* bytes) {
  bytes->clear();
  if (!document || document->NeedsPassword) return false;
  fz_context* ctx = document->Context;
  const int pages = PageCount(document);
  if (pages <= 0) return false;
  // The pages are about to change, and MuPDF wants no page map kept while
  // they do (with it kept, the page objects it holds were never freed): the
  // map goes first, and the lookups below walk the tree. This document is
  // written, not read further.
  if (document->TreeLoaded) {
    pdf_drop_page_tree(ctx, document->Pdf);
    document->TreeLoaded = false;
  }
  std::vector<fz_matrix> toPdf(static_cast<std::size_t>(pages));
  if (!PageTransforms(ctx, document->Pdf, toPdf.data(), pages)) return false;
  std::vector<std::string> contents;
  std::vector<const char*> texts;
  contents.reserve(toPdf.size());
  for (int i = 0; i < pages; ++i) contents.push_back(MarksContent(marks, count, i, toPdf[std::size_t(i)]));
  for (const std::string& c : contents) texts.push_back(c.c_str());
  fz_buffer* written = AddAndWrite(ctx, document->Pdf, texts.data(), pages);
  if (!written) return false;
  unsigned char* data = nullptr;
  const std::size_t size = fz_buffer_storage(ctx, written, &data);
  bytes->assign(data, data + size);
  fz_drop_buffer(ctx, written);
  return true;
}

bool PageSize(TDocument* document, int index, double* width, double* height) {
  *width = *height = 0;
  if (!document || document->NeedsPassword) return false;
  fz_context* ctx = document->Context;
  fz_rect upright = fz_empty_rect;
  bool ok = true;
  fz_var(upright);
  fz_var(ok);
  fz_try(ctx) { upright = ReadGeometry(ctx, pdf_lookup_page_obj(ctx, document->Pdf, index)).Upright; }
  fz_catch(ctx) { ok = false; }
  if (!ok) return false;
  *width = upright.x1 - upright.x0;
  *height = upright.y1 - upright.y0;
  return true;
}

bool RenderPage(TDocument* document, int index, double scale, TImage* image) {
  image->Width = image->Height = 0;
  image->Pixels.clear();
  if (!document || document->NeedsPassword || scale <= 0) return false;
  fz_context* ctx = document->Context;
  fz_pixmap* pixmap = DrawPage(ctx, document->Pdf, index, scale);
  if (!pixmap) return false;
  const int w = fz_pixmap_width(ctx, pixmap), h = fz_pixmap_height(ctx, pixmap);
  const std::ptrdiff_t stride = fz_pixmap_stride(ctx, pixmap);
  const unsigned char* samples = fz_pixmap_samples(ctx, pixmap);
  image->Width = w;
  image->Height = h;
  image->Pixels.resize(std::size_t(w) * std::size_t(h) * 3);
  for (int y = 0; y < h; ++y)
    std::memcpy(image->Pixels.data() + std::size_t(y) * std::size_t(w) * 3, samples + std::ptrdiff_t(y) * stride,
                std::size_t(w) * 3);
  fz_drop_pixmap(ctx, pixmap);
  return w > 0 && h > 0;
}

}  // namespace MuPdfText
