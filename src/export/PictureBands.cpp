#include "export/PictureBands.h"

#include "diagram/DiagramRenderer.h"
#include "export/Palette16.h"
#include "model/PlanRec.h"
#include "platform/Canvas.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace {

// The bitmap drawing lays exactly the colours it is given (text is not
// smoothed), and besides the plan's background and train colours those are
// colours of the table, all in the palette. When the plan's own colours are
// too, every pixel already is a palette colour and needs no reduction.
bool DrawsPaletteColoursOnly(const PlanRec& plan, const DiagramView& view) {
    if (BlackAndWhite(view, PrintOutput))
        return true;
    if (!IsPaletteColour(ToQColor(plan.BackColor).rgb()))
        return false;
    const int trains = std::clamp(plan.TrainCount, 0, MaxTrains);
    for (int t = 1; t <= trains; ++t)
        if (plan.Trains[t].InUse && !IsPaletteColour(ToQColor(plan.Trains[t].Color).rgb()))
            return false;
    return true;
}

} // namespace

PictureBands::PictureBands(const PlanRec& plan, const DiagramView& view, int bandRows)
    : Plan(std::make_unique<PlanRec>(plan)), View(view) {
    Reduce = !DrawsPaletteColoursOnly(*Plan, View);
    ResizePlan(*Plan);
    W = std::max(0, Plan->PlanRect.Width());
    H = std::max(0, Plan->PlanRect.Height());
    Rows = std::clamp(bandRows, 1, std::max(1, H));
}

PictureBands::~PictureBands() = default;

void PictureBands::Render(int top, int count, int slot) {
    if (W <= 0 || H <= 0)
        return;
    slot = std::clamp(slot, 0, Slots - 1);
    QImage& band = Band[slot];
    if (band.isNull()) {
        band = QImage(W, Rows, QImage::Format_RGB32);
        // Kept for every band of the slot: what it has measured stays known.
        Canvases[slot] = std::make_unique<Canvas>(band);
    }
    count = std::clamp(count, 0, Rows);
    Top[slot] = top;
    Canvas& c = *Canvases[slot];
    c.SetOrigin(0, top);
    c.SetClipRect({0, top, W, top + count});
    DrawOutputPicture(*Plan, View, c);
    if (Reduce)
        for (int y = 0; y < count; ++y)
            ReduceRowInPlace(reinterpret_cast<QRgb*>(band.scanLine(y)), W);
}

const QRgb* PictureBands::PixelRow(int y, int slot) const {
    slot = std::clamp(slot, 0, Slots - 1);
    return reinterpret_cast<const QRgb*>(Band[slot].constScanLine(y - Top[slot]));
}

void PictureBands::IndexesOfRow(int y, std::uint8_t* indexes, int slot) const {
    IndexRow(PixelRow(y, slot), W, indexes);
}

namespace {

struct BandSpan {
    int Top = 0;
    int Count = 0;
};

BandSpan NthBand(const PictureBands& bands, bool fromBottom, int k) {
    if (!fromBottom) {
        const int top = k * bands.BandRows();
        return {top, std::min(bands.BandRows(), bands.Height() - top)};
    }
    const int bottom = bands.Height() - k * bands.BandRows();
    const int top = std::max(0, bottom - bands.BandRows());
    return {top, bottom - top};
}

} // namespace

bool ForEachBand(PictureBands& bands, bool fromBottom,
                 const std::function<bool(int slot, int top, int count)>& write) {
    if (bands.Width() <= 0 || bands.Height() <= 0)
        return true;
    const int count = (bands.Height() + bands.BandRows() - 1) / bands.BandRows();
    // One drawing thread for the whole picture (the fonts it loads stay
    // loaded): it draws band k into slot k mod 2 once band k − 2, the last
    // one in that slot, has been written.
    std::mutex m;
    std::condition_variable changed;
    int drawn = -1;
    int written = -1;
    bool stop = false;
    std::exception_ptr failure;
    std::thread drawing([&] {
        for (int k = 0; k < count; ++k) {
            {
                std::unique_lock<std::mutex> lock(m);
                changed.wait(lock, [&] { return stop || written >= k - PictureBands::Slots; });
                if (stop)
                    return;
            }
            try {
                const BandSpan b = NthBand(bands, fromBottom, k);
                bands.Render(b.Top, b.Count, k % PictureBands::Slots);
            } catch (...) {
                std::lock_guard<std::mutex> lock(m);
                failure = std::current_exception();
                changed.notify_all();
                return;
            }
            std::lock_guard<std::mutex> lock(m);
            drawn = k;
            changed.notify_all();
        }
    });
    auto finish = [&] {
        {
            std::lock_guard<std::mutex> lock(m);
            stop = true;
            changed.notify_all();
        }
        drawing.join();
    };
    bool ok = true;
    for (int k = 0; k < count && ok; ++k) {
        {
            std::unique_lock<std::mutex> lock(m);
            changed.wait(lock, [&] { return drawn >= k || failure; });
            if (drawn < k)
                break; // the drawing failed
        }
        const BandSpan b = NthBand(bands, fromBottom, k);
        try {
            ok = write(k % PictureBands::Slots, b.Top, b.Count);
        } catch (...) {
            finish();
            throw;
        }
        std::lock_guard<std::mutex> lock(m);
        written = k;
        changed.notify_all();
    }
    finish();
    if (failure)
        std::rethrow_exception(failure);
    return ok;
}
