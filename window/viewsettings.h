// The few choices of the window the program remembers between runs besides the recent-file
// list, kept in the same settings file under the group "View". Every value read is brought into its
// range, so a hand-edited file cannot put the program outside it.
#pragma once

constexpr int LAST_NUMBERS_MIN = 1;
constexpr int LAST_NUMBERS_MAX = 99;
constexpr int AUTOPLAY_INTERVAL_MIN_MS = 200;
constexpr int AUTOPLAY_INTERVAL_MAX_MS = 10000;

// How many of the latest moves 显示最后N手手数 numbers (1..99; 5 until chosen).
int StoredLastNumberCount();
void StoreLastNumberCount(int count);

// The time between two steps of 自动打谱, in milliseconds (200..10000; 1000 until chosen).
int StoredAutoplayInterval();
void StoreAutoplayInterval(int ms);

// Whether the comment pane was shown when the program last ended (hidden until chosen).
bool StoredCommentPaneShown();
void StoreCommentPaneShown(bool shown);

// Whether the board names its points from the centre (false, until chosen) or in the standard
// letters and numbers (true): 查看 → 坐标.
bool StoredStandardCoordinates();
void StoreStandardCoordinates(bool standard);

// Whether the 变化 pane was shown when the program last ended (hidden until chosen).
bool StoredVariationPaneShown();
void StoreVariationPaneShown(bool shown);

// Whether the board letters the other continuations (查看 → 显示变化; shown until chosen).
bool StoredVariationLettersShown();
void StoreVariationLettersShown(bool shown);
