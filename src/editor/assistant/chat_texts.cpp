/*
 * Keeps the fixed prompts in two lists, each built on the first call to its function and handed
 * out by const reference. Callers share that one copy, which stays valid until the program ends.
 */
#include "editor/assistant/chat_texts.h"

namespace tw::editor {
// Each entry is a complete request with no blanks to fill in, unlike the templates below.
const std::vector<QString>& quick_start_texts() {
  static const std::vector<QString> texts = {
      QStringLiteral("做一个横版关卡：长横屏，地面有坑，放 3 个巡逻怪和一些金币"),
      QStringLiteral("把当前场景的怪物都改成追击型，速度 0.5"),
      QStringLiteral("跳得太低了：跳跃力调高、重力调小，再把 2P 跳跃键改成 K"),
      QStringLiteral("介绍运动算法都有哪些，分别适合什么怪物"),
  };
  return texts;
}

// The initializers are positional: id, label, tooltip, text. All four are QString, so swapping two
// of them still compiles and only shows up as wrong text in the panel. Parts in 【】 are blanks to
// be replaced before sending. Adjacent literals join without a break, so a new line appears only
// where \n is written; the steps inside a text are in working order, such as creating an image
// before drawing its pattern.
const std::vector<ChatTemplate>& chat_templates() {
  static const std::vector<ChatTemplate> list = {
      {QStringLiteral("image"), QStringLiteral("图片生成"),
       QStringLiteral("生成 8×8 / 16×16 像素素材：image new → image pattern 逐像素画"),
       QStringLiteral(
           "画一个 NES 风格的像素素材，主题：【在这里写主题，例如 草地砖块】。\n"
           "用 image new 新建，再用 image pattern 逐像素画：轮廓用颜色 1，主体用 2，高光用 3，0 和 . 是透明；"
           "多格素材先用 image size 设尺寸。不要渐变、抗锯齿和噪点，画完自查一遍。")},
      {QStringLiteral("action"), QStringLiteral("动作生成"),
       QStringLiteral("给精灵加多帧动作，并让实体按状态播放"),
       QStringLiteral(
           "给精灵【精灵名】做一个 2–4 帧、约 8 fps 的动作【动作名，例如 走路】：\n"
           "先 sprite action list 看现有动作，再 sprite action add 建动作，sprite frame add 复制 加帧，"
           "sprite frame pattern 逐帧改画；最后用 entity action 让实体运动时播放它。")},
      {QStringLiteral("entity"), QStringLiteral("实体生成"),
       QStringLiteral("在当前场景摆一只实体，并设好行为 / 危险 / 掉落效果"),
       QStringLiteral("在当前场景【列, 行】放一只【精灵名】，运动算法【例如 patrol】，速度 0.5。\n"
                      "如果是敌人就设为危险；如果是金币就加一个变量效果（碰到时 +1）并配一个音效。")},
      {QStringLiteral("sfx"), QStringLiteral("音效生成"),
       QStringLiteral("audio new 生成 8 位机音效，再挂到实体上"),
       QStringLiteral("用 audio new <名字> sfx <描述> 生成一个 8 位机音效【例如 吃金币 叮的一声】，\n"
                      "再用 entity.effect 的音效效果把它挂到实体【实体名】上。")},
      {QStringLiteral("bgm"), QStringLiteral("音乐生成"),
       QStringLiteral("audio new 生成背景音乐，并设为当前场景 BGM"),
       QStringLiteral("用 audio new <曲名> bgm <描述> 生成一首背景音乐【例如 轻快的森林冒险】，\n"
                      "再用 audio bgm 把它设为当前场景的背景音乐。")},
      {QStringLiteral("ui"), QStringLiteral("界面生成"),
       QStringLiteral("ui new 做状态栏 / 对话框 / 标题菜单，再贴到画面"),
       QStringLiteral("做一个【状态栏 / 对话框 / 标题】窗口：ui new 新建，ui text 写文字，"
                      "ui font 选字体（英文用 pixel，中文用 system），ui place "
                      "贴到当前场景；需要碰到时弹出就 ui popup on。")},
      {QStringLiteral("scene"), QStringLiteral("场景生成"),
       QStringLiteral("新建场景：铺地形、放敌人和道具、定出生点"),
       QStringLiteral("新建一个【横版 / 俯视】场景，尺寸【例如 64×30】：\n"
                      "用 tile rect / tile line 铺地形并留几个坑，放 3 只巡逻的敌人和 10 "
                      "个金币，出生点设在左边的地面上。")},
  };
  return list;
}
}  // namespace tw::editor
