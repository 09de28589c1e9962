#include "pdf/MuPdfText.h"

extern "C" {
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>
}

#include <cmath>

// Every fz_try below guards plain C calls only: a longjmp out of MuPDF must
// never skip a C++ destructor. Values assigned inside a guarded region and
// read after it are marked with fz_var.

namespace MuPdfText {

struct TDocument {
  fz_context* Context = nullptr;
  pdf_document* Pdf = nullptr;
  bool NeedsPassword = false;
};

namespace {

void Silent(void* user, const char* message) {
  (void)user;
  (void)message;
}

fz_context* NewContext() {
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

TPoint ToPoint(fz_point p) { return TPoint{p.x, p.y}; }

bool IsSpaceCode(int c) { return c == ' ' || c == '\t' || c == 0xA0 || (c >= 0x2000 && c <= 0x200A); }

void CollectChars(fz_stext_page* text, std::vector<TChar>& chars) {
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
    fz_drop_context(ctx);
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
  fz_context* ctx = document->Context;
  int count = 0;
  fz_var(count);
  fz_try(ctx) { count = pdf_count_pages(ctx, document->Pdf); }
  fz_catch(ctx) { count = 0; }
  return count;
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
  TPageGeometry geometry{};
  bool loaded = false;
  fz_var(pdfPage);
  fz_var(text);
  fz_var(device);
  fz_var(loaded);
  fz_var(geometry);

  fz_try(ctx) {
    pdfPage = pdf_load_page(ctx, document->Pdf, index);
    geometry = ReadGeometry(ctx, pdfPage->obj);
    text = fz_new_stext_page(ctx, geometry.Upright);
    loaded = true;
    fz_stext_options options;
    options.flags = FZ_STEXT_INHIBIT_SPACES;
    options.scale = 1;
    device = fz_new_stext_device(ctx, text, &options);
    // pdf_run_page_contents puts MuPDF's own page transform (crop box based)
    // in front of ours; undo it so that positions follow the media box.
    fz_rect cropBounds;
    fz_matrix pageCtm;
    pdf_page_transform(ctx, pdfPage, &cropBounds, &pageCtm);
    pdf_run_page_contents(ctx, pdfPage, device, fz_concat(fz_invert_matrix(pageCtm), geometry.Ctm), nullptr);
    fz_close_device(ctx, device);
  }
  fz_always(ctx) {
    fz_drop_device(ctx, device);
    if (pdfPage) fz_drop_page(ctx, &pdfPage->super);
  }
  fz_catch(ctx) {
    // Keep what was read before the content broke off.
  }
  if (!loaded) {
    if (text) fz_drop_stext_page(ctx, text);
    return false;
  }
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
  pdf_drop_document(document->Context, document->Pdf);
  fz_drop_context(document->Context);
  delete document;
}

}  // namespace MuPdfText
