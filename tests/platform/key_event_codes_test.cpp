// Physical key codes of keyboard events: the native code table of this platform and the Qt key
// fallback used when a platform gives no native code.
#include "platform/key_event_codes.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

#include "core/model/key_codes.h"

namespace {
TEST(KeyEventCodes, NativeCodesAndQtKeyFallback) {
#if !defined(Q_OS_MACOS) && !defined(Q_OS_WIN)
  const std::pair<quint32, const char*> native[] = {{38, "KeyA"},    {40, "KeyD"},       {44, "KeyJ"},
                                                    {65, "Space"},   {113, "ArrowLeft"}, {114, "ArrowRight"},
                                                    {59, "Comma"},   {60, "Period"},     {104, "NumpadEnter"},
                                                    {90, "Numpad0"}, {9, "Escape"},      {96, "F12"}};
  for (const auto& [code, name] : native) EXPECT_EQ(tw::key_code_from_native(code), name) << code;
#endif
  EXPECT_EQ(tw::key_code_from_native(0), "");
  EXPECT_EQ(tw::key_code_from_qt_key(Qt::Key_Z, false), "KeyZ");
  EXPECT_EQ(tw::key_code_from_qt_key(Qt::Key_5, false), "Digit5");
  EXPECT_EQ(tw::key_code_from_qt_key(Qt::Key_5, true), "Numpad5");
  EXPECT_EQ(tw::key_code_from_qt_key(Qt::Key_Enter, true), "NumpadEnter");
  EXPECT_EQ(tw::key_code_from_qt_key(Qt::Key_Left, false), "ArrowLeft");
  EXPECT_EQ(tw::key_code_from_qt_key(Qt::Key_Less, false), "Comma");
  EXPECT_EQ(tw::key_code_from_qt_key(Qt::Key_F7, false), "F7");
  EXPECT_EQ(tw::key_code_from_qt_key(Qt::Key_Launch0, false), "");
  // Every code the table gives is one a player key may be bound to.
  for (quint32 n = 0; n < 512; ++n) {
    std::string code = tw::key_code_from_native(n);
    if (!code.empty()) {
      EXPECT_TRUE(tw::is_known_key_code(code)) << n << " " << code;
    }
  }
  // An event with no native code (offscreen) falls back to its Qt key.
  QKeyEvent e(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, QStringLiteral("w"));
  EXPECT_EQ(tw::key_event_code(e), "KeyW");
}
}  // namespace
