// The sound driver: the background music on the four voices and sound effects that borrow
// pulse 2 and the noise while they play. Its state lives in $06B0-$06D3 (absolute accesses
// only); the NMI runs audtick last, and the pop-up loop may run it too (it uses A, X, Y and
// ptr, and keeps nothing else).
//
// Choices kept here:
// - an effect is switched off (sfxOn = 0) before its record is read and on again only when
//   it is complete, so an NMI between the two never steps a half-set effect;
// - silence is $30 on a pulse or the noise (constant volume 0; $00 would leave the envelope
//   sounding) and 0 on the triangle (its linear counter then runs out);
// - a song that does not loop silences every voice it played at its end, pulse 2 and the
//   noise only when no effect owns them;
// - an effect's last step sounds for its full length: the effect ends on the step after it.
#include <cstdint>
#include <vector>

#include "core/publish/audio_encoder.h"
#include "core/publish/engine/engine_text.h"

namespace tw::engine {
namespace {

const char* kAudioInit = R"(
; 声音芯片：关帧中断与 DMC，打开四个声部，全部静音；有音乐就抄音乐头
audioinit:
  lda #$40
  sta $4017        ; 不要帧中断
  lda #0
  sta sfxOn
  sta audOn
  sta $4010
  sta audSteps
  sta audFlags
  lda #$0f
  sta apustat      ; 方波 1、方波 2、三角波、噪声
  lda #$08
  sta $4001        ; 关掉扫频（取反位让低音不被静音）
  sta $4005
  lda #$30
  sta $4000
  sta $4004
  sta $400c
  lda #0
  sta $4008
  lda #1
  sta audWait
)";

// The header's nine bytes (data address, steps, tempo, flags, the two volume values, the two
// rest values) land on audLo … audDuty2, which the RAM map keeps in the same order.
const char* kAudioInitMusic = R"(
  ldx #8
aicopy:
  lda musHdr,x
  sta audLo,x
  dex
  bpl aicopy
  lda audLo
  sta audCur
  lda audHi
  sta audCur+1
  lda #0
  sta audPos
  lda #1
  sta audOn        ; 第一步在开机后的第一次 NMI 响
)";

// Every NMI (also while a pop-up is shown): the effect first, then the music.
const char* kAudTick = R"(
; 每次 NMI：先推进音效，再推进音乐（用 A、X、Y 和 ptr）
audtick:
  lda sfxOn
  beq atkmus
  dec sfxWait
  bne atkmus
  jsr sfxstep
atkmus:
  lda audOn
  beq atkdone
  dec audWait
  bne atkdone
  jsr audstep
atkdone:
  rts

; 音乐的一步：4 个字节依次给方波 1、方波 2、三角波、噪声（声部代码直接写在这里，省掉子程序调用）
audstep:
  lda audPos
  cmp audSteps
  bcc asplay
  lda audFlags
  and #1
  beq asend
  lda #0
  sta audPos       ; 循环：从第 0 步再来
  lda audLo
  sta audCur
  lda audHi
  sta audCur+1
  jmp asplay
asend:
  lda #0           ; 不循环：停，方波 1 与三角波静音
  sta audOn
  sta $4008
  lda #$30
  sta $4000
  lda sfxOn
  bne audsdone     ; 音效占着方波 2 与噪声
  lda #$30
  sta $4004
  sta $400c
audsdone:
  rts
asplay:
  lda audTempo
  sta audWait
  inc audPos
  lda audCur       ; ptr = 这一步的数据；audCur 前进 4 字节（16 位）
  sta ptr
  clc
  adc #4
  sta audCur
  lda audCur+1
  sta ptrH
  adc #0
  sta audCur+1

; 声部（步码：0 休止，1 延音，2 + i 音符 i）
chpulse1:
  ldy #0
  lda (ptr),y
  cmp #1
  beq chpulse2
  bcs cp1note
  lda audDuty1     ; 休止：音量 0
  sta $4000
  jmp chpulse2
cp1note:
  tax
  lda perLo-2,x
  sta $4002
  lda perHi-2,x
  ora #$08         ; 重装长度计数器：音符重新开始
  sta $4003
  lda audVol1
  sta $4000

chpulse2:
  ldx sfxOn
  bne chtri        ; 音效占着方波 2
  ldy #1
  lda (ptr),y
  cmp #1
  beq chtri
  bcs cp2note
  lda audDuty2
  sta $4004
  jmp chtri
cp2note:
  tax
  lda perLo-2,x
  sta $4006
  lda perHi-2,x
  ora #$08
  sta $4007
  lda audVol2
  sta $4004

; 三角波读高 12 项的周期：同样的周期它比方波低一个八度，这样响的是记谱音高
chtri:
  ldy #2
  lda (ptr),y
  cmp #1
  beq chnoise
  bcs ctnote
  lda #0
  sta $4008
  jmp chnoise
ctnote:
  tax
  lda perLo+10,x
  sta $400a
  lda perHi+10,x
  ora #$08
  sta $400b
  lda #$ff
  sta $4008

chnoise:
  ldx sfxOn
  bne sddone       ; 音效占着噪声
  ldy #3
  lda (ptr),y
sfxdrum:
  cmp #1
  beq sddone
  bcs sdhit
  lda #$30
  sta $400c
sddone:
  rts
sdhit:
  tax
  lda nzper-2,x
  sta $400e
  lda #$38         ; 固定音量 8
  sta $400c
  lda #$08
  sta $400f
  rts
)";

const char* kSfx = R"(
; 播放音效 A（不改 X）：先关 sfxOn，全部设好再打开
sfxplay:
  cmp #8
  bcs spout
  sta sfxTmp
  asl a
  adc sfxTmp
  asl a            ; × 6
  tay
  lda effTab+2,y
  beq spout        ; 没放进 ROM 的音效：什么也不做
  lda #0
  sta sfxOn
  lda effTab,y
  sta sfxLo
  lda effTab+1,y
  sta sfxHi
  lda effTab+2,y
  sta sfxSteps
  lda effTab+3,y
  sta sfxSpd
  lda effTab+4,y
  sta sfxVol
  lda #$08
  sta $4005
  lda #0
  sta sfxPos
  lda #$30
  sta $400c
  lda #1
  sta sfxWait      ; 第一步在下一次 NMI 响
  sta sfxOn
spout:
  rts

; 音效的一步：2 个字节给方波 2 与噪声；最后一步响满后才结束
sfxstep:
  lda sfxPos
  cmp sfxSteps
  bcc sfxsplay
  lda #0
  sta sfxOn
  lda #$30
  sta $4004
  sta $400c
  rts
sfxsplay:
  asl a
  clc
  adc sfxLo
  sta ptr
  lda sfxHi
  adc #0
  sta ptrH
  ldy #0
  lda (ptr),y
  jsr sfxvoice
  ldy #1
  lda (ptr),y
  jsr sfxdrum
  inc sfxPos
  lda sfxSpd
  sta sfxWait
  rts

sfxvoice:
  cmp #1
  beq svdone
  bcs svnote
  lda sfxVol
  and #$c0
  ora #$30
  sta $4004
svdone:
  rts
svnote:
  tax
  lda perLo-2,x
  sta $4006
  lda perHi-2,x
  ora #$08
  sta $4007
  lda sfxVol
  sta $4004
  rts
)";

}  // namespace

void emit_sound(EngineText& out, const EngineParams& p, const Layout& l) {
  if (!l.audio) return;
  out.line("; ============ 声音 ============");
  out.constant("perLo", kAudioBase, true, "周期表低字节（60 项）");
  out.constant("perHi", kAudioBase + 60, true, "周期表高字节");
  out.constant("musHdr", kAudioHeader, true, "音乐头（11 字节）");
  out.constant("effTab", kAudioEffects, true, "音效表（8 × 6 字节）");
  out.code(kAudioInit);
  if (p.audio.music) out.code(kAudioInitMusic);
  out.line("  rts");
  out.code(kAudTick);
  out.code(kSfx);
  out.line("; 噪声周期：底鼓、军鼓、踩镲");
  out.table("nzper", std::vector<std::uint8_t>{0x0C, 0x06, 0x02});
  out.line("");
}

}  // namespace tw::engine
