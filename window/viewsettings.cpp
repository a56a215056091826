/*
 * Reads and writes the view choices through Stored and Store, each of which opens the settings
 * anew for its one key. When OpenSettings yields nothing, a read gives the fallback and a write is
 * dropped silently. Numbers are clamped both when read and when written.
 */
#include "viewsettings.h"

#include "settingsfile.h"

#include <algorithm>

namespace {

QVariant Stored(const char* key, const QVariant& fallback) {
    const std::unique_ptr<QSettings> settings = OpenSettings();
    return settings ? settings->value(QLatin1String(key), fallback) : fallback;
}

void Store(const char* key, const QVariant& value) {
    if (const std::unique_ptr<QSettings> settings = OpenSettings())
        settings->setValue(QLatin1String(key), value);
}

// A value that does not convert gives the fallback unclamped, so the fallback has to lie within
// the range itself; a number outside the range is clamped. For the autoplay interval, 50 becomes
// 200 and 20000 becomes 10000.
int StoredInt(const char* key, int fallback, int low, int high) {
    bool ok = false;
    const int value = Stored(key, fallback).toInt(&ok);
    return ok ? std::clamp(value, low, high) : fallback;
}

} // namespace

int StoredLastNumberCount() {
    return StoredInt("View/LastNumberCount", 5, LAST_NUMBERS_MIN, LAST_NUMBERS_MAX);
}

void StoreLastNumberCount(int count) {
    Store("View/LastNumberCount", std::clamp(count, LAST_NUMBERS_MIN, LAST_NUMBERS_MAX));
}

int StoredAutoplayInterval() {
    return StoredInt("View/AutoplayInterval", 1000, AUTOPLAY_INTERVAL_MIN_MS,
                     AUTOPLAY_INTERVAL_MAX_MS);
}

void StoreAutoplayInterval(int ms) {
    Store("View/AutoplayInterval",
          std::clamp(ms, AUTOPLAY_INTERVAL_MIN_MS, AUTOPLAY_INTERVAL_MAX_MS));
}

bool StoredCommentPaneShown() { return Stored("View/CommentPane", false).toBool(); }

void StoreCommentPaneShown(bool shown) { Store("View/CommentPane", shown); }

// Any text other than exactly "standard" reads as the centre style.
bool StoredStandardCoordinates() {
    return Stored("View/Coordinates", QStringLiteral("centre")).toString() ==
           QLatin1String("standard");
}

void StoreStandardCoordinates(bool standard) {
    Store("View/Coordinates", standard ? QStringLiteral("standard") : QStringLiteral("centre"));
}

bool StoredVariationPaneShown() { return Stored("View/VariationPane", false).toBool(); }

void StoreVariationPaneShown(bool shown) { Store("View/VariationPane", shown); }

bool StoredVariationLettersShown() { return Stored("View/VariationLetters", true).toBool(); }

void StoreVariationLettersShown(bool shown) { Store("View/VariationLetters", shown); }
