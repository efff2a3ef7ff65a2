/*
 * Turns layout forms into printed or previewed pages. The engine keeps a list of pages, each a
 * form with one of its scroll boxes; FillPage writes the page number, the date and, for list
 * kinds, the list contents into the shared form before RenderPage hands a render context carrying
 * the engine's settings and callbacks to RenderChildren. PrintSequence expands copies and a page
 * range into steps that mark where a new document begins, and PrintPages walks those steps against
 * a TPrintTarget, collecting failed pages, and for a single-file target stops at the first file
 * error.
 */
#include "print/PrintEngine.h"

#include "platform/Canvas.h"

#include <QImage>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <exception>

// Scales outside 1 to 5 are refused and leave PreviewScale unchanged.
bool TPrintEngine::SetPreviewScale(double scale) {
    if (scale < 1.0 || scale > 5.0)
        return false;
    PreviewScale = scale;
    return true;
}

// The engine keeps pointers into form.Components, so the form must not move and its Components
// must not change while these pages exist; a form without a scroll box adds no page.
void TPrintEngine::AddPages(TLayoutForm& form) {
    for (TControl& c : form.Components)
        if (c.Is(ccScrollBox))
            Pages.push_back({&form, &c});
}

// Page numbers are 1-based; anything outside 1..PageCount() gives nullptr.
TLayoutForm* TPrintEngine::PageForm(int page) const {
    return page >= 1 && page <= PageCount() ? Pages[static_cast<std::size_t>(page - 1)].Form
                                            : nullptr;
}

TControl* TPrintEngine::PageBox(int page) const {
    return page >= 1 && page <= PageCount() ? Pages[static_cast<std::size_t>(page - 1)].Box
                                            : nullptr;
}

// Resetting PageNumFittedFor makes the next FillPage measure the page label afresh.
void TPrintEngine::Clear() {
    Pages.clear();
    CurrentPage = 0;
    PageNumFittedFor = -1;
}

namespace {

// The room the text of a label needs wherever it is drawn, in design
// pixels: on paper in its own font, in the preview at every zoom of the
// list in the smaller whole-point font used there; with three device pixels
// to spare for the rounding of positions and glyphs.
int RoomForText(const TFontSpec& font, const QString& text, double previewScale) {
    // The 1×1 image serves only as a canvas to measure text on.
    QImage probe(1, 1, QImage::Format_RGB32);
    Canvas c(probe);
    c.SetFont(font.Name, font.Size, font.Style);
    double widest = c.TextWidth(text) + 3;
    for (double scale : {ZoomScale(QStringLiteral("140%")), ZoomScale(QStringLiteral("125%")),
                         ZoomScale(QStringLiteral("100%")), ZoomScale(QStringLiteral("75%")),
                         ZoomScale(QStringLiteral("50%")), 2.0, previewScale}) {
        // The point size is truncated to a whole number: at scale 2 an 8-point font is measured at
        // 4 points and the width scaled back by 2; sizes that truncate to 0 are skipped.
        const int size = static_cast<int>(font.Size / scale);
        if (size < 1)
            continue;
        c.SetFont(QStringLiteral("Arial"), size, font.Style);
        widest = std::max(widest, (c.TextWidth(text) + 3) * scale);
    }
    return static_cast<int>(std::ceil(widest));
}

} // namespace

void TPrintEngine::FillPage(int page, bool progress) {
    TLayoutForm* form = PageForm(page);
    if (!form)
        return;
    // The label reads page/count, for example 3/12.
    const QString count = QString::number(PageCount());
    form->SetText(QStringLiteral("PageNum"), QString::number(page) + u'/' + count);
    // Every page of the job keeps the label where the widest number needs it.
    TControl* num = form->Find(QStringLiteral("PageNum"));
    TControl* label = form->Find(QStringLiteral("Label4"));
    if (num && label) {
        // Measured once per page count with count/count, the text with the most digits, and
        // cached, so every page of the job gets the same widths.
        if (PageNumFittedFor != PageCount()) {
            PageNumFittedWidth =
                std::max(PageNumWidth, RoomForText(num->Font, count + u'/' + count, PreviewScale));
            // "Seite:" moves along only when the number takes more room than
            // the frame gives it, and then keeps clear of it at every zoom.
            PageLabelFittedGap = PageNumLeft - PageLabelLeft;
            if (PageNumFittedWidth > PageNumWidth)
                PageLabelFittedGap = std::max(
                    PageLabelFittedGap, RoomForText(label->Font, label->Caption, PreviewScale));
            PageNumFittedFor = PageCount();
        }
        num->Width = PageNumFittedWidth;
        // The number stays right-aligned at PageNumLeft + PageNumWidth and grows to the left, and
        // the label keeps its gap to it. Example: a fitted width of 52 puts the number at 652 and,
        // with the frame's gap of 35, the label at 617.
        num->Left = PageNumLeft + PageNumWidth - PageNumFittedWidth;
        label->Left = num->Left - PageLabelFittedGap;
    }
    // An invalid PrintDate means today.
    const QDate date = PrintDate.isValid() ? PrintDate : QDate::currentDate();
    form->SetText(QStringLiteral("DateLabel"), date.toString(QStringLiteral("dd.MM.yyyy")));
    // Only the list print kinds call FillList, and only when one is set.
    if ((PrintKind == pkTrainRun || PrintKind == pkDispatcher || PrintKind == pkErrorList) &&
        FillList)
        FillList(*form, page, progress);
}

// The caption of ltitel on page 1; empty without pages or without that control.
QString TPrintEngine::DocumentTitle() const {
    const TLayoutForm* form = PageForm(1);
    const TControl* title = form ? form->Find(QStringLiteral("ltitel")) : nullptr;
    return title ? title->Caption : QString();
}

void TPrintEngine::RenderPage(Canvas& c, int page, const TPrintScales& scales, bool previewing) {
    const TControl* box = PageBox(page);
    if (!box)
        return;
    TRenderContext ctx;
    ctx.Target = &c;
    ctx.Scales = scales;
    ctx.Previewing = previewing;
    ctx.PreviewScale = PreviewScale;
    ctx.PrintTags = PrintTags;
    ctx.Page = page;
    ctx.PrintKind = PrintKind;
    ctx.OnUpdatePrintStatus = OnUpdatePrintStatus;
    ctx.DrawPlanBox = DrawPlanBox;
    ctx.DrawPaintBox = DrawPaintBox;
    // Only the box's children are drawn, shifted by its scroll positions.
    RenderChildren(ctx, box->Children, box->HorzScroll, box->VertScroll);
}

namespace {

void RulerText(Canvas& c, int x, int y, int n) {
    c.SetBrushStyle(TBrushStyle::Clear);
    c.TextOut(x, y, QString::number(n));
}

} // namespace

void DrawRulers(Canvas& c, const TPrintScales& s, int rulerSize, int ppi, double previewScale,
                int width, int height) {
    // Ruler thickness in device pixels; zero or less draws nothing.
    const int r = static_cast<int>(rulerSize * s.ScaleX);
    if (r <= 0)
        return;
    c.SetPenColor(0);
    c.SetPenWidth(s.PenScaleY);
    c.SetBrushStyle(TBrushStyle::Clear);
    c.SetFont(QStringLiteral("Arial"), static_cast<int>(10 / previewScale), 0);
    c.SetFontColor(0);
    const TRect h{r, 0, width, r};
    const TRect v{0, r, r, height};
    c.Rectangle(h);
    c.Rectangle(v);
    // Horizontal ticks every twelfth of an inch, 8 design pixels at 96 ppi; k grows by one at
    // every 3rd, 6th and 12th tick, so ticks are 1 to 4 units long, and each full inch from 1 on
    // gets its number if half a step still fits before the end.
    const int stepH = ppi / 12;
    for (int i = 0;; ++i) {
        const int x = h.Left + static_cast<int>(i * stepH * s.ScaleX);
        if (x >= h.Right)
            break;
        const int k = 1 + (i % 3 == 0) + (i % 6 == 0) + (i % 12 == 0);
        c.MoveTo(x, h.Top + s.PenScaleY);
        c.LineTo(x, h.Top + static_cast<int>(6 * s.ScaleY) * k);
        if (i > 0 && i % 12 == 0 && x + stepH * s.ScaleX / 2 < h.Right)
            RulerText(c, x + static_cast<int>(3 * s.ScaleX), h.Top + static_cast<int>(9 * s.ScaleY),
                      i / 12);
    }
    // Vertical ticks every sixth of an inch: 2 units long, 3 at every third tick, 4 at every
    // sixth, where each inch from 1 on is numbered a little above its tick.
    const int stepV = ppi / 6;
    for (int i = 0;; ++i) {
        const int y = v.Top + static_cast<int>(i * stepV * s.ScaleY);
        if (y >= v.Bottom)
            break;
        const int k = (i % 3 == 0 ? 3 : 2) + (i % 6 == 0);
        c.MoveTo(v.Left + s.PenScaleX, y);
        c.LineTo(v.Left + static_cast<int>(6 * s.ScaleX) * k, y);
        if (i > 0 && i % 6 == 0)
            RulerText(c, v.Left + static_cast<int>(12 * s.ScaleX),
                      y - static_cast<int>(16 * s.ScaleY), i / 6);
    }
}

std::vector<TPrintStep> PrintSequence(int copies, int from, int to, int pageCount,
                                      bool separateDocuments) {
    std::vector<TPrintStep> steps;
    if (pageCount <= 0)
        return steps;
    // Copies below 1 count as one; from and to both at most 0 mean all pages, otherwise to is
    // clamped into 1..pageCount and from into 1..to. Example: 2 copies, from 3, to 99 with 5 pages
    // give 3, 4, 5, 3, 4, 5, where only the first step starts a document unless the target wants
    // separate ones.
    copies = std::max(1, copies);
    if (from <= 0 && to <= 0) {
        from = 1;
        to = pageCount;
    }
    to = std::clamp(to, 1, pageCount);
    from = std::clamp(from, 1, to);
    for (int copy = 0; copy < copies; ++copy)
        for (int n = from; n <= to; ++n)
            steps.push_back({n, separateDocuments || steps.empty()});
    return steps;
}

namespace {

// Singular or plural by the number of pages, with the first recorded reason appended.
QString FailureText(const std::vector<int>& pages, const QString& reason) {
    QStringList numbers;
    for (int p : pages)
        numbers << QString::number(p);
    QString text = pages.size() == 1
                       ? QStringLiteral("Seite %1 konnte nicht gedruckt werden.").arg(numbers[0])
                       : QStringLiteral("Die Seiten %1 konnten nicht gedruckt werden.")
                             .arg(numbers.join(QStringLiteral(", ")));
    if (!reason.isEmpty())
        text += u' ' + reason;
    return text;
}

} // namespace

QString PrintPages(TPrintEngine& engine, TPrintTarget& target, int copies, int from, int to,
                   const std::function<void(int, int)>& progress) {
    const std::vector<TPrintStep> steps =
        PrintSequence(copies, from, to, engine.PageCount(), target.SeparateDocuments());
    if (steps.empty())
        return QString();
    // Counts every page of every copy, not only the range, so the progress count may end below
    // total.
    const int total = std::max(1, copies) * engine.PageCount();
    const bool wasPreviewing = engine.Previewing;
    std::vector<int> failed;
    QString reason;
    // A page that fails in several copies is listed once, and only the first reason is kept.
    auto fail = [&](int page, const QString& why) {
        if (std::find(failed.begin(), failed.end(), page) == failed.end())
            failed.push_back(page);
        if (reason.isEmpty())
            reason = why;
    };

    // A file is one document: when it cannot be written, no page of it is
    // printed, and the file is what the message names.
    const bool oneFile = !target.SeparateDocuments();
    bool fileFailed = false;
    Canvas* canvas = nullptr;
    std::vector<int> docPages; // pages of the open document
    // For a single file a failed EndDocument marks the whole file; for separate documents it fails
    // every page of that document.
    auto endDocument = [&] {
        if (!canvas)
            return;
        if (!target.EndDocument()) {
            if (oneFile)
                fileFailed = true;
            else
                for (int p : docPages)
                    fail(p, target.Error());
        }
        canvas = nullptr;
        docPages.clear();
    };

    int done = 0;
    for (const TPrintStep& step : steps) {
        if (progress)
            progress(++done, total);
        // A new document ends the open one first; NextPage is called only between pages of an open
        // document.
        if (step.NewDocument) {
            endDocument();
            canvas = target.BeginDocument();
        } else if (canvas && !target.NextPage()) {
            if (oneFile) {
                fileFailed = true;
                break;
            }
            fail(step.Page, target.Error());
            continue;
        }
        // Without a canvas a single file stops the job, while a separate-document target fails
        // this page and goes on.
        if (!canvas) {
            if (oneFile) {
                fileFailed = true;
                break;
            }
            fail(step.Page, target.Error());
            continue;
        }
        docPages.push_back(step.Page);
        engine.PrintingPage = step.Page;
        // Previewing is switched off so the page is rendered as print; an exception while filling
        // or rendering fails only this page.
        engine.Previewing = false;
        try {
            engine.FillPage(step.Page, false);
            engine.RenderPage(
                *canvas, step.Page,
                PrinterScales(target.DpiX(), target.DpiY(), engine.DesignPixelsPerInch), false);
        } catch (const std::exception& e) {
            fail(step.Page, QString::fromUtf8(e.what()));
        } catch (...) {
            fail(step.Page, QString());
        }
        // Separate-document targets close each page's document right after it.
        if (!oneFile)
            endDocument();
    }
    endDocument();
    // Restored after a break too, since every path leaves the loop to here.
    engine.Previewing = wasPreviewing;
    engine.PrintingPage = 0;
    // All pages share one layout form: the preview shows its page again.
    if (engine.CurrentPage >= 1)
        engine.FillPage(engine.CurrentPage, false);
    // A file failure outranks page failures, with a general message when the target gives none.
    if (fileFailed)
        return target.Error().isEmpty()
                   ? QStringLiteral("Das Dokument konnte nicht geschrieben werden.")
                   : target.Error();
    // Sorted so the message lists the pages in ascending order.
    std::sort(failed.begin(), failed.end());
    return failed.empty() ? QString() : FailureText(failed, reason);
}
