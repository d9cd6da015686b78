#include "game/localisation/languages.h"

#include "engine/Log.h"

namespace game {

// The three tables, one entry per key in the same order. "\n" is a line break;
// every other character, stray spaces included, is part of the text.
//
// The keys from "cantSave" on are the game's own, beyond the first 25, and
// their English follows the habits of those: a question or a title in
// capitals ("CAN YOU PASS THIS?", "LEVEL"), a button's word in small letters
// ("close", "select level"), an explanation of several lines in sentence case
// (the tutorial texts). The host's dialogs ("skipAsk" to "agreement") and the
// rating panel ("rateAsk" to "noStore") show them in the game's language.

const languages::Table& languages::cn() {
  static const Table table{
      {"", "N/A"},
      {"name", "简"},
      {"level", "关卡"},
      {"skip", "跳过\n本关"},
      {"score", "分数："},
      {"continue", "点击继续"},
      {"need", "需要分数"},
      {"free", "解锁"},
      {"select", "选择关卡"},
      {"loading", "加载中\n请稍等"},
      {"done", "更多关卡正在开发中\n即将推出"},
      {"company", "游戏开发"},
      {"email", "邮箱"},
      {"close", "关闭"},
      {"tips1", "滑动屏幕来移动角色"},
      {"tips2", "击败两个敌人"},
      {"tips3", "击败所有敌人"},
      {"tips4", "你能通过本关吗？"},
      {"tips5", "捡起剑\n你会更加强大"},
      {"axies1", "你只能\n向上、向下、向左和向右\n移动"},
      {"axies2", "捡起你的剑\n击败强大的敌人"},
      {"axies3", "这个敌人会来回巡逻\n无法被击败\n请小心"},
      {"axies4", "这种红色的桶可以推走\n可以用来填坑\n甚至可以用来击败敌人"},
      {"axies5", "你需要先找到开门的方法"},
      {"axies6", "这是一个单向地洞\n您可以通过该入口更改您的位置"},
      {"cantSave", "无法保存进度"},
      {"keptAside", "无法打开的进度已保存下来"},
      {"cannotWin", "这一局已无法获胜\n请撤销或重新开始"},
      {"skipAsk", "跳过本关？"},
      {"unlockAsk", "解锁这位骑士？"},
      {"yes", "确定"},
      {"no", "取消"},
      {"privacy", "隐私与条款"},
      {"agreement",
       "Rookery 只把你的进度\n保存在这台设备上。\n它不收集任何个人数据，\n不显示广告，\n"
       "也不通过网络发送任何内容。\n提醒你回来玩的通知\n只是这台设备的本地通知。"},
      {"rateAsk", "喜欢 Rookery 吗？"},
      {"later", "以后再说"},
      {"noStore", "Rookery 还没有商店页面，\n星星不会打开任何页面"},
      {"best", "最佳："},
      {"settings", "设置"},
      {"today", "今日关卡"},
      {"replay", "回放"},
      {"tryIt", "轮到你了，试试看"},
      {"replayLost", "回放没有赢下这一关，\n停在步数："},
      {"music", "音乐"},
      {"effects", "音效"},
      {"sound", "声音"},
      {"on", "开"},
      {"off", "关"},
      {"language", "语言"},
      {"access", "无障碍"},
      {"arrowButtons", "方向按钮"},
      {"reduceMotion", "减少动效"},
      {"keys", "按钮设置"},
      {"keyUp", "向上"},
      {"keyDown", "向下"},
      {"keyLeft", "向左"},
      {"keyRight", "向右"},
      {"keyConfirm", "确定"},
      {"keyBack", "取消"},
      {"keyUndo", "撤销"},
      {"keyHint", "提示"},
      {"keyMute", "声音开关"},
      {"keyFullScreen", "屏幕大小"},
      {"pressKey", "请按"},
      {"defaultKeys", "重设按钮"},
      {"keyMoved", "{}也改了"},
      {"sayBeaten", "{}级敌人被击败"},
      {"sayLeft", "，还差{}个"},
      {"saySword", "骑士拿到宝剑，等级{}"},
      {"sayLever", "拉杆已拉下"},
      {"sayPrincess", "公主得救了"},
      {"sayWon", "过关了"},
      {"sayLost", "骑士失败了"},
  };
  return table;
}

const languages::Table& languages::ft() {
  static const Table table{
      {"", "N/A"},
      {"name", "繁"},
      {"level", "關卡"},
      {"skip", "跳過\n本關"},
      {"score", "分數："},
      {"continue", "點擊繼續"},
      {"need", "需要分數"},
      {"free", "解鎖"},
      {"select", "選擇關卡"},
      {"loading", "加載中\n請稍等"},
      {"done", "更多關卡正在開發中\n即將推出"},
      {"company", "游戲開發"},
      {"email", "郵箱"},
      {"close", "關閉"},
      {"tips1", "滑動屏幕來移動角色"},
      {"tips2", "擊敗兩個敵人"},
      {"tips3", "擊敗所有敵人"},
      {"tips4", "你能通過本關嗎？"},
      {"tips5", "撿起劍\n你會更加强大"},
      {"axies1", "你只能\n上、向下、向左和向右\n移動"},
      {"axies2", "撿起你的劍\n擊敗强大的敵人"},
      {"axies3", "這個敵人會來回巡邏\n無法被擊敗\n請小心"},
      {"axies4", "這個紅色的桶可以推走\n可以用來填坑\n甚至可以用來擊敗敵人"},
      {"axies5", "你需要先找到開門的方法"},
      {"axies6", "這是一個單向地洞\n你可以通過該入口更改你的位置"},
      {"cantSave", "無法保存進度"},
      {"keptAside", "無法打開的進度已保存下來"},
      {"cannotWin", "這一局已無法獲勝\n請撤銷或重新開始"},
      {"skipAsk", "跳過本關？"},
      {"unlockAsk", "解鎖這位騎士？"},
      {"yes", "確定"},
      {"no", "取消"},
      {"privacy", "隱私與條款"},
      {"agreement",
       "Rookery 只把你的進度\n保存在這台設備上。\n它不收集任何個人數據，\n不顯示廣告，\n"
       "也不通過網絡發送任何內容。\n提醒你回來玩的通知\n只是這台設備的本地通知。"},
      {"rateAsk", "喜歡 Rookery 嗎？"},
      {"later", "以後再說"},
      {"noStore", "Rookery 還沒有商店頁面，\n星星不會打開任何頁面"},
      {"best", "最佳："},
      {"settings", "設置"},
      {"today", "今日關卡"},
      {"replay", "回放"},
      {"tryIt", "輪到你了，試試看"},
      {"replayLost", "回放沒有贏下這一關，\n停在步數："},
      {"music", "音樂"},
      {"effects", "音效"},
      {"sound", "聲音"},
      {"on", "開"},
      {"off", "關"},
      {"language", "語言"},
      {"access", "無障礙"},
      {"arrowButtons", "方向按鈕"},
      {"reduceMotion", "減少動效"},
      {"keys", "按鈕設置"},
      {"keyUp", "向上"},
      {"keyDown", "向下"},
      {"keyLeft", "向左"},
      {"keyRight", "向右"},
      {"keyConfirm", "確定"},
      {"keyBack", "取消"},
      {"keyUndo", "撤銷"},
      {"keyHint", "提示"},
      {"keyMute", "聲音開關"},
      {"keyFullScreen", "屏幕大小"},
      {"pressKey", "請按"},
      {"defaultKeys", "重設按鈕"},
      {"keyMoved", "{}也改了"},
      {"sayBeaten", "{}級敵人被擊敗"},
      {"sayLeft", "，還差{}個"},
      {"saySword", "騎士拿到寶劍，等級{}"},
      {"sayLever", "拉桿已拉下"},
      {"sayPrincess", "公主得救了"},
      {"sayWon", "過關了"},
      {"sayLost", "騎士失敗了"},
  };
  return table;
}

const languages::Table& languages::en() {
  static const Table table{
      {"", "N/A"},
      {"name", "EN"},
      {"level", "LEVEL"},
      {"skip", "SKIP\nLEVEL"},
      {"score", "SCORE:"},
      {"continue", "tap to continue"},
      {"need", "need score"},
      {"free", "free"},
      {"select", "select level"},
      {"loading", "loading\nplease wait"},
      {"done", "GAME IN DEVELOPMENT\nMORE LEVELS COMING SOON"},
      {"company", "GAME DEVELOPER"},
      {"email", "email"},
      {"close", "close"},
      {"tips1", "SWIPE TO MOVE"},
      {"tips2", "KILL 2 ENEMIES"},
      {"tips3", "KILL ALL"},
      {"tips4", "CAN YOU PASS THIS?"},
      {"tips5", "TAKE THE SWORD\n YOU WILL BE STRONGER"},
      {"axies1", "YOU CAN ONLY\nMOVE UP, DOWN, LEFT, RIGHT"},
      {"axies2", "RAISE YOUR SWORD\nKILL STRONG ENEMIES"},
      {"axies3", "This guy will patrol\nand can't be killed\nBe careful"},
      {"axies4",
       "This kind of red barrel can be pushed\ncan be used to fill the pit\neven can be used to "
       "kill enemies"},
      {"axies5", "Some levels require you \nto find a way to open the door first"},
      {"axies6", "This is a one-way portal\nYou can change your position\nthrough the portal"},
      {"cantSave", "Progress cannot be saved"},
      {"keptAside", "Unreadable progress kept as a copy"},
      {"cannotWin", "This board can no longer be won\nundo or start again"},
      {"skipAsk", "SKIP THIS LEVEL?"},
      {"unlockAsk", "UNLOCK THIS KNIGHT?"},
      {"yes", "yes"},
      {"no", "no"},
      {"privacy", "PRIVACY & TERMS"},
      {"agreement",
       "Rookery keeps your progress on\nthis device and nowhere else.\nIt collects no personal "
       "data,\nshows no adverts and sends\nnothing over the network.\nReturn reminders are "
       "local\nnotifications of this device."},
      {"rateAsk", "DO YOU LIKE ROOKERY?"},
      {"later", "later"},
      {"noStore", "Rookery has no store page yet:\nthe stars open nothing"},
      {"best", "best: "},
      {"settings", "settings"},
      {"today", "today"},
      {"replay", "replay"},
      {"tryIt", "try it yourself"},
      {"replayLost", "the replay does not win this level;\nit stops at swipe"},
      {"music", "music"},
      {"effects", "sound effects"},
      {"sound", "sound"},
      {"on", "on"},
      {"off", "off"},
      {"language", "language"},
      {"access", "accessibility"},
      {"arrowButtons", "arrow buttons"},
      {"reduceMotion", "reduce motion"},
      {"keys", "keys"},
      {"keyUp", "up"},
      {"keyDown", "down"},
      {"keyLeft", "left"},
      {"keyRight", "right"},
      {"keyConfirm", "press"},
      {"keyBack", "back"},
      {"keyUndo", "undo"},
      {"keyHint", "hint"},
      {"keyMute", "sound"},
      {"keyFullScreen", "full screen"},
      {"pressKey", "press a key"},
      {"defaultKeys", "default keys"},
      {"keyMoved", "{} changed too"},
      {"sayBeaten", "the level {} enemy is beaten"},
      {"sayLeft", "; {} left to win"},
      {"saySword", "the knight takes a sword: level {}"},
      {"sayLever", "the lever is thrown"},
      {"sayPrincess", "the princess is rescued"},
      {"sayWon", "level won"},
      {"sayLost", "the knight is lost"},
  };
  return table;
}

const languages::Table& languages::TableFor(const std::string& name) {
  if (name == "cn") return cn();
  if (name == "ft") return ft();
  return en();
}

std::optional<std::string> languages::getText(const std::string& name, const std::string& key) {
  const Table& table = TableFor(name);
  const auto it = table.find(key);
  if (it == table.end()) {
    eng::Log::Error("languages: no text for key '" + key + "' in the table for '" + name + "'");
    return std::nullopt;
  }
  return it->second;
}

}  // namespace game
