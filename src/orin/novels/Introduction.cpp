#include "orin/novels/Introduction.h"

namespace Orin::Titles {

const std::string& IntroductionText() {
  static const std::string text =
      "　{鈴鳴町:すずなりちょう}の俺の家の隣には、七年前まで、負けず{嫌:ぎら}いな女の子が住んでいた。名前は{ノエラ:}。好きな遊びはトランプのスピード。ただし、俺に勝ったことは一度もない。\n\n"
      "　遠い国へ引っ越していく日、泣きじゃくる彼女に、俺は古いトランプを渡した。「強くなったら、返しに来い」\n\n"
      "　高校二年の春。転校生として教室に現れた彼女は、{擦:す}り切れたあの箱を手に、俺の前に立った。\n\n"
      "　七年越しの約束と、負けず嫌いな彼女との、季節をめぐる三つの勝負が始まる。";
  return text;
}

}  // namespace Orin::Titles
