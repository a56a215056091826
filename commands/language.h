// The languages the program speaks: Simplified Chinese, its own, and English.
#pragma once

enum class Language { Chinese, English };
