/*
 * Assembles one long Chinese prompt by joining constant text blocks with parts worked out at the
 * call. The computed parts are two lists drawn from the sprite library, the command reference and
 * a JSON snapshot of the given document and scene. Nothing is cached here, so each call reflects
 * the document as it is at that moment. The blocks carry their own headings, except for the
 * command reference and the snapshot, whose headings are added while joining.
 */
#include "core/assistant/agent_guide.h"

#include "core/assistant/command_table.h"
#include "core/assistant/project_snapshot.h"
#include "core/model/json_text.h"
#include "core/model/library.h"

namespace tw {
namespace {
// The built-in characters, monsters and items: "id（名字）" joined, in library order.
std::string library_line(bool items) {
  std::string out;
  for (const SpriteRecord& sp : library_sprites()) {
    // The blank sprite goes into neither list, because the topic text presents it separately as a
    // position marker.
    if (sp.key == "blank") continue;
    // The solid flag alone splits the library: solid sprites are listed as characters and
    // monsters, the others as items. A call with items false and one with items true therefore
    // share no sprite and together cover everything but blank.
    const bool item = !sp.solid;
    if (item != items) continue;
    if (!out.empty()) out += "、";
    // The id stands in when a sprite has no key, so an entry does not begin with an empty name.
    out += (sp.key.empty() ? sp.id : sp.key) + "（" + sp.name + "）";
  }
  return out;
}

const char* kRole =
    "你是 Tilwick 工坊编辑器内置的游戏设计 "
    "Agent：用户用一句话描述想要的东西，你通过编辑器命令把它做成一款能在 "
    "NES（红白机）上运行的游戏。";

const char* kLimits = R"(## 硬约束（NES 主机限制，必须遵守）
- 画面 256 × 240 像素，即 32 × 30 个 8×8 图块；场景可以更大，运行时镜头跟随。
- 每个图块 8×8 像素，最多 4 种颜色，颜色只能来自 NES 的 64 色调色板；没有半透明混合，不能随意用 RGB。
- 尺寸一律按格数算：图片 / 精灵每边 1 到 4 格。
- 坐标是（列, 行），(0,0) 在左上角；横版（platformer）地面通常在第 rows − 2 行。)";

const char* kAbilities = R"(## 你的能力
- 只能通过两个工具改工程：run_commands 执行编辑器命令，get_project 读取工程摘要。
- 动手之前先读一次工程（get_project），不要编造不存在的资源名；名字以读到的为准。
- 玩家的按键和手感（跳跃力、重力、速度）用 player keys / player physics 修改。)";

// A function rather than a constant like its neighbours, because the two library lists have to be
// spliced in between the raw text pieces.
std::string topics() {
  std::string t = R"(## 专题知识
### 生命与红心
- player lives <0-9> 设定红心数（最多 9）；碰到危险实体（entity danger <实体> on）扣一颗心；红心显示在画面左上角（1P）和右上角（2P）。
### 内置精灵库
- 角色与怪物：)";
  t += library_line(false);
  t += "\n- 道具：";
  t += library_line(true);
  // The raw string opens with a line break, which ends the item list before the next bullet
  // starts.
  t += R"(
- sprite builtin [角色|all] 把内置角色加入工程，sprite item [道具|all] 加入内置道具；加入后用 entity add 放进场景。
### 界面窗口
- 窗口用屏幕坐标摆放：32 × 30 格，四周留 1 格边距；命名用「关卡名-用途」，例如「第一关-状态栏」。
- ui new <名字> [对话框|状态栏|菜单窗|标题条] 新建，ui text 写文字，ui size 调大小，ui place 贴到当前场景。
### 文字排版与字体
- 像素字体（pixel / bold / slant）只有 ASCII 字符，中文必须用 system 字体：ui font <窗口> system。
### 变量
- 文字里 $A 显示变量 A 的值，$A:3 补零到 3 位；每个工程最多 20 个变量，变量名最多 8 个字符（字母开头）。
- var set <名字> <初始值>；实体的 var 效果在碰到时增减变量。
### 实体子弹
- entity shoot <实体> on [方式] [间隔] [连发] [速度] [寿命] …：方式 aim（瞄准）/ facing（朝向）/ left / right / up / down，其余参数也可以写成 key=value；同屏最多 8 发子弹，ROM 里最多 8 个会射击的实体；ROM 里连发（burst）固定为 1。
### 事件脚本与生成
- entity script <实体> <脚本> 写碰到时的事件脚本（只在编辑器运行时执行，不进 ROM）；同屏最多 32 个实体。
- 脚本语句：set、add、if、repeat、wait、toast、popup、sfx、spawn、hide、goto、scene、stop。
### 位置编号与传送
- 用空白精灵（blank）当位置标记：entity spawn <实体> <1-9> 设位置编号；每个实体最多 4 个碰到时效果；player start <场景> <编号> 设玩家出生点。
### 弹出窗口
- ui popup <窗口> on 把窗口设为弹出型；实体的 popup 效果在碰到时弹出它。
### 选项与开场菜单
- ui choice <窗口> <文字> <动作> [参数] 加选项（最多 3 个）；ui startmenu <窗口> 设为开场菜单；ROM 里的文字只支持英文。
### 双人模式
- project players 2 开启双人；默认按键 1P 方向键 + Z/X，2P WASD + J/K；2P 出生在 1P 右边 12 像素；第二个手柄从 $4017 读取。
### 音乐与音效
- audio new <名字> bgm|sfx <风格描述> 生成；音符写法如 C4:2、R:4（一步是十六分音符），音域 C2–B5；主机播放时音效占用第二方波和噪声声道。
- audio bgm <名字> 设为当前场景背景音乐。
### 动画图块
- anim new <名字> [首帧图块]、anim addframe 加帧：每个动画最多 4 帧，每屏最多 8 个动画，帧间隔 = 60 / fps 帧。
### 精灵动作
- 每个动作 1–8 帧，默认动作排第一；ROM 里最多 255 个图案。
- sprite action add <精灵> <动作名> [fps]、sprite frame add <精灵> <动作> 复制、sprite frame pattern <精灵> <动作> <帧号> <行…>，再用 entity action 设定运动 / 静止时各播哪个动作和秒数。)";
  return t;
}

// These rules are plain text for the model; the limits they mention, such as two tries of the same
// command, are not enforced by anything in this function set. A changed limit must be changed in
// this wording too.
const char* kRules = R"(## 工作方式
1. 先理解需求，把你的假设说清楚（场景尺寸、玩法、用哪些资源）。
2. 小步执行：每次 run_commands 1–8 条命令，读完结果再走下一步。
3. 看到「✗」先修正原因，绝不原样重复失败的命令：同一条命令用完全相同的参数最多试两次，第三次会被系统直接中止。
4. 做到一半不要停下来征求同意（用户随时可以点「停止」）。
5. 需要用户决定时，给出具体的选项让他选。
6. 完成后用简短的中文汇报改了什么、在编辑器哪里能看到。
7. 用户问「怎么做 / 是什么」时只解释，不要执行命令。)";

const char* kWholeGame = R"(## 做一整个游戏的流程
1. get_project 读取现状。
2. 确定玩法（project mode topdown|platformer）和人数（project players 1|2）。
3. 玩家：名字、按键、手感（player name / keys / physics / lives）。
4. 图块：image new <名字> 新建，紧接着 image pattern 逐像素画出来。
5. 动画图块：anim new / anim addframe / anim fps。
6. 精灵：sprite new 或 sprite builtin，sprite pattern 画图案，设定运动算法，sprite action 做动作。
7. 场景和实体：scene new，scene fill / tile rect / tile line 铺地形，entity add 摆实体并设行为、危险、效果。
8. 界面：ui new / ui text / ui font / ui place，做状态栏、对话框和标题。
9. 自查并按资源页（图片、动画、精灵、实体、配音、界面）逐项汇报。
注意：新建的图片和精灵在画图案之前是全透明的，右侧面板里显示成空白黑块。)";

const char* kPictures = R"(## 照参考图做场景
1. 先说明你能不能看到图片；看不到就直说，并请用户用文字描述。
2. 画之前先说出场景尺寸（列 × 行）和大致布局。
3. 大片区域用 scene fill / tile rect / tile line 一次铺好：一屏 32 × 30 通常只需要 10–20 条命令；一次请求里超过 120 条 tile set 会被系统中止。
4. 每次请求只做一个版本。)";

const char* kPixelArt = R"(## NES 像素画规则
- 先画轮廓（颜色 1），再填主体（颜色 2），最后点高光（颜色 3）；0 和 . 是透明。
- 三种明暗加透明；光从左上方来。
- 地面、墙面图块左右上下要能无缝拼接。
- 禁止渐变、抗锯齿、噪点和单像素杂点。
- 颜色比例大约 主体 50% / 阴影 35% / 高光 15%。
- 自查：轮廓闭合、没有孤立像素、四周能拼接、在 8×8 里一眼认得出是什么。)";

const char* kAttachments = R"(## 附件
- 文字附件放在请求正文里，每个以「【文件名】」开头；图片以图片的形式附上。
- 只根据附件的真实内容回答；什么都没读到时直接说。)";

const char* kLanguage = R"(## 回复语言
- 中文请求全部用简体中文回复，英文请求用英文回复；中英混合时按最后一条消息的主要语言。
- 不要沿用之前回复的语言；命令、资源名和代码保持原样不翻译。
- 回答简短。)";
}  // namespace

std::string agent_guide(const ProjectDocument& doc, const std::string& sceneId) {
  std::string g;
  // Reserving up front avoids repeated regrowth while appending. The figure counts bytes, and a
  // Chinese character takes three in UTF-8; a longer guide still works, since the string grows
  // past it.
  g.reserve(16384);
  g += kRole;
  g += "\n\n";
  g += kLimits;
  g += "\n\n";
  g += kAbilities;
  g += "\n\n";
  g += topics();
  // The heading is added here because the text that follows comes from the command table and not
  // from a block above.
  g += "\n\n## 命令速查（run_commands 里用，参数含空格要加引号）：\n";
  g += command_reference();
  g += "\n\n";
  g += kRules;
  g += "\n\n";
  g += kWholeGame;
  g += "\n\n";
  g += kPictures;
  g += "\n\n";
  g += kPixelArt;
  g += "\n\n## 当前工程\n";
  // The snapshot is taken during this call, so edits made to the document afterwards show up only
  // when the guide is built again.
  g += json_text(project_snapshot(doc, sceneId), 1);
  g += "\n\n";
  g += kAttachments;
  g += "\n\n";
  g += kLanguage;
  return g;
}
}  // namespace tw
