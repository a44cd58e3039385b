// The native build's culture and time zone without ICU: the table of cultures made from ICU at
// build time, and the system's zone read through the C library, each against ICU itself.
#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "CultureTable.h"
#include "IcuCulture.h"
#include "TimeZone.h"

namespace cardorin {
namespace {

TEST(CultureTableTest, HoldsEveryLocaleIcuKnowsAsIcuCultureMakesIt) {
  int32_t count = 0;
  const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
  ASSERT_GT(count, 100);
  for (int32_t i = 0; i < count; ++i) {
    const std::string code = locales[i].getName();
    const CultureRow* row = FindCulture(code);
    ASSERT_EQ(row != nullptr, IcuCulture::IsKnownLanguage(code)) << code;
    if (!row) continue;
    const IcuCulture icu(code);
    EXPECT_EQ(row->localeId, icu.LocaleId()) << code;
    EXPECT_EQ(row->group, icu.GroupSeparator()) << code;
    EXPECT_EQ(row->decimal, icu.DecimalSeparator()) << code;
    EXPECT_EQ(row->currency, icu.CurrencyCode()) << code;
  }
  EXPECT_EQ(FindCulture("de-DE"), nullptr) << "only the exact codes of the table";
}

TEST(CultureTableTest, TheGamesCultureGivesIcusTextsInOrOutOfTheTable) {
  // In the table; an empty code (English); outside it (ICU's own culture); unknown (en_US).
  for (const char* code : {"en", "de_DE", "fr_CH", "ar_EG", "ja_JP", "", "de-AT", "xx_YY"}) {
    const std::unique_ptr<Culture> culture = MakeNativeCulture(code);
    const IcuCulture icu(code);
    EXPECT_EQ(culture->SystemLanguage(), icu.SystemLanguage()) << code;
    EXPECT_EQ(culture->GroupSeparator(), icu.GroupSeparator()) << code;
    EXPECT_EQ(culture->DecimalSeparator(), icu.DecimalSeparator()) << code;
    EXPECT_EQ(culture->CurrencyCode(), icu.CurrencyCode()) << code;
    EXPECT_EQ(culture->FormatCurrency(1.99, icu.CurrencyCode()),
              icu.FormatCurrency(1.99, icu.CurrencyCode()))
        << code;
    EXPECT_EQ(culture->FormatCurrency(1234.5, "EUR"), icu.FormatCurrency(1234.5, "EUR")) << code;
    EXPECT_EQ(culture->FormatPercent(0.75), icu.FormatPercent(0.75)) << code;
    EXPECT_EQ(culture->MonthName(3), icu.MonthName(3)) << code;
    EXPECT_EQ(IsKnownNativeLanguage(code), IcuCulture::IsKnownLanguage(code)) << code;
  }
  EXPECT_EQ(MakeNativeCulture("de_DE")->FormatCurrency(1.99, "EUR"), "1,99\u00a0\u20ac");
}

TEST(CultureTableTest, WithoutIcuPricesPercentagesAndMonthsTakePlainForms) {
  const IcuLoader noIcu = [] { return static_cast<const IcuFunctions*>(nullptr); };
  struct Case {
    const char* code;
    const char* separator;  // the table's decimal separator, or English's
  };
  for (const Case& c : {Case{"de_DE", ","}, Case{"en_US", "."}, Case{"xx_YY", "."}}) {
    const std::unique_ptr<Culture> culture = MakeNativeCulture(c.code, noIcu);
    EXPECT_EQ(culture->FormatCurrency(1.99, "EUR"), std::string("EUR 1") + c.separator + "99")
        << c.code;
    EXPECT_EQ(culture->FormatCurrency(1234.5, "USD"), std::string("USD 1234") + c.separator + "50")
        << c.code;
    EXPECT_EQ(culture->FormatPercent(0.75), "75%") << c.code;
    EXPECT_EQ(culture->MonthName(3), "March") << c.code;
    EXPECT_EQ(culture->SystemLanguage(), c.code);
  }
}

// Points the C library at `zone` for as long as it lives.
class SystemZoneIs {
 public:
  explicit SystemZoneIs(const char* zone) {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~SystemZoneIs() {
    if (saved_)
      ::setenv("TZ", saved_->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::optional<std::string> saved_;
};

TEST(NativeTimeZoneTest, TheSystemZoneReadsEveryTimeAsIcuDoes) {
  // A zone with the common changes, one west of UTC, and one whose summer is half an hour.
  for (const char* name : {"Europe/Berlin", "America/New_York", "Australia/Lord_Howe"}) {
    SystemZoneIs system(name);
    const TimeZone own(""), icu(name);
    const DateTime start = *DateTime::FromUnixSeconds(1767225600);  // 2026-01-01T00:00:00Z
    // Every quarter of an hour of a year, as UTC and as a local time (the skipped and the
    // repeated hours of each change among them).
    for (int64_t quarter = 0; quarter < 365 * 96; ++quarter) {
      const DateTime t = start.AddTicks(quarter * 15 * 60 * kTicksPerSecond);
      ASSERT_EQ(own.ToLocal(t).ticks, icu.ToLocal(t).ticks) << name << " " << ToIsoUtc(t);
      ASSERT_EQ(own.ToUtc(t).ticks, icu.ToUtc(t).ticks) << name << " local " << ToIsoUtc(t);
    }
  }
}

}  // namespace
}  // namespace cardorin
