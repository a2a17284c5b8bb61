// SPDX-License-Identifier: MIT
// The page: the set's data as one script value (palettes as hex colours,
// each cel's pixels packed as the cel stored them, in base64), and a small
// script that draws the playfield 1:1 from it and plays it: objects dragged
// by mouse or touch within the playfield (the point and the extent of all
// the object's cels, as at start), fix values counted down by each press,
// sets switched by key or button (a set in which no cel is shown is not
// offered, as viewers do not offer it), a reset and a zoom by CSS.
#include "page/page.h"

#include <algorithm>
#include <map>

#include "platform/encoding.h"
#include "platform/kernel.h"
#include "platform/language.h"
#include "resources/texts.h"

namespace {

// The page around the data; each "@NAME@" is filled in by PageHtml.
const char PageTemplate[] = R"PAGE(<!DOCTYPE html>
<html lang="@LANG@"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width">
<title>@TITLE@</title>
<style>
body{margin:0;background:#@BORDER@;font:14px sans-serif}
#bar{padding:4px;background:#eee}
#bar button{margin:0 2px}
#bar .on{font-weight:bold}
canvas{display:block;image-rendering:pixelated;touch-action:none}
</style></head><body>
<div id="bar">@NOTE@@SETS@ <span id="sets"></span>
<button id="reset">@RESET@</button>
<button data-zoom="1">1&times;</button><button data-zoom="2">2&times;</button><button data-zoom="0">@FIT@</button></div>
<canvas id="playfield" width="@W@" height="@H@"></canvas>
<script>
"use strict";
const KISS=@DATA@;
(function(){
const c=document.getElementById("playfield"),g=c.getContext("2d"),W=c.width,H=c.height;
const img=g.createImageData(W,H),out=new Uint32Array(img.data.buffer);
function bytes(s){const t=atob(s),a=new Uint8Array(t.length);for(let i=0;i<t.length;i++)a[i]=t.charCodeAt(i);return a}
const images=[];
const cels=KISS.cels.map(function(e){
const w=e[4],h=e[5];let px=images[e[8]];
if(!px){const r=bytes(KISS.pixels[e[8]]);px=images[e[8]]=new Uint8Array(w*h);
if(e[6]==8)px.set(r.subarray(0,w*h));
else{const rb=(w+1)>>1;for(let y=0;y<h;y++)for(let x=0;x<w;x++){const v=r[y*rb+(x>>1)];px[y*w+x]=x&1?v&15:v>>4}}}
return{o:e[0],p:e[1],x:e[2],y:e[3],w:w,h:h,m:e[7],px:px}});
function table(p,group){
const groups=KISS.palettes[p],s=groups[group<groups.length?group:0],t=new Uint32Array(256).fill(0xff000000);
for(let i=0;i*6<s.length;i++){const v=parseInt(s.substr(i*6,6),16);t[i]=0xff000000|(v&255)<<16|v&0xff00|v>>16}
return t}
const sets=KISS.sets.length,fixStart=KISS.fix;
const shown=KISS.sets.map(function(_,n){return cels.some(function(e){return e.m>>n&1})});
let at,fix,cur=0,tables,drag=null;
function reset(){at=KISS.sets.map(function(s){return s.at.map(function(p){return p.slice()})});fix=fixStart.slice()}
function show(n,first){if(!first&&!shown[n])return;cur=n;const group=KISS.sets[n].group;
tables=KISS.palettes.map(function(_,p){return table(p,group)});
document.querySelectorAll("#sets button").forEach(function(b){b.className=b.textContent==n?"on":""});draw()}
function draw(){
out.fill(tables[0][0]);
const pos=at[cur];
for(let i=cels.length-1;i>=0;i--){const e=cels[i];if(!(e.m>>cur&1))continue;
const P=tables[e.p],X=pos[e.o][0]+e.x,Y=pos[e.o][1]+e.y;
const x0=Math.max(0,-X),x1=Math.min(e.w,W-X),y0=Math.max(0,-Y),y1=Math.min(e.h,H-Y);
for(let y=y0;y<y1;y++){const row=y*e.w,o=(Y+y)*W+X;for(let x=x0;x<x1;x++){const v=e.px[row+x];if(v)out[o+x]=P[v]}}}
g.putImageData(img,0,0)}
function hit(x,y){const pos=at[cur];
for(const e of cels){if(!(e.m>>cur&1))continue;const u=x-pos[e.o][0]-e.x,v=y-pos[e.o][1]-e.y;
if(u>=0&&v>=0&&u<e.w&&v<e.h&&e.px[v*e.w+u])return e.o}
return -1}
function extent(o){let r=0,b=0;
for(const e of cels)if(e.o==o){r=Math.max(r,e.x+e.w);b=Math.max(b,e.y+e.h)}
return[r,b]}
function point(ev){const r=c.getBoundingClientRect();
return[Math.floor((ev.clientX-r.left)*W/r.width),Math.floor((ev.clientY-r.top)*H/r.height)]}
c.addEventListener("pointerdown",function(ev){const p=point(ev),o=hit(p[0],p[1]);if(o<0)return;ev.preventDefault();
if(fix[o]>0){fix[o]--;return}
const q=at[cur][o];drag={o:o,dx:p[0]-q[0],dy:p[1]-q[1],e:extent(o)};c.setPointerCapture(ev.pointerId)});
c.addEventListener("pointermove",function(ev){if(!drag)return;const p=point(ev),e=drag.e;
const x=Math.max(Math.min(p[0]-drag.dx,W-e[0]),0),y=Math.max(Math.min(p[1]-drag.dy,H-e[1]),0);
const q=at[cur][drag.o];if(q[0]==x&&q[1]==y)return;q[0]=x;q[1]=y;draw()});
function end(){drag=null}
c.addEventListener("pointerup",end);c.addEventListener("pointercancel",end);
document.addEventListener("keydown",function(ev){if(ev.key>="0"&&ev.key<="9")show(+ev.key)});
const bar=document.getElementById("sets");
for(let n=0;n<sets;n++){if(!shown[n])continue;const b=document.createElement("button");b.textContent=n;b.onclick=function(){show(n)};bar.appendChild(b)}
document.getElementById("reset").onclick=function(){reset();draw()};
let zoom=1;
function fit(){let s=zoom;if(!s){const top=c.getBoundingClientRect().top+window.scrollY;
s=Math.max(0.1,Math.min(window.innerWidth/W,(window.innerHeight-top)/H))}
c.style.width=W*s+"px";c.style.height=H*s+"px"}
document.querySelectorAll("[data-zoom]").forEach(function(b){b.onclick=function(){zoom=+b.dataset.zoom;fit()}});
window.addEventListener("resize",fit);
reset();show(0,true);performance.mark("playfield-drawn")})();
</script></body></html>
)PAGE";

const char Base64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

void AppendBase64(const uint8_t* data, size_t size, std::string* out) {
  for (size_t i = 0; i < size; i += 3) {
    const unsigned v =
        data[i] << 16 | (i + 1 < size ? data[i + 1] << 8 : 0) | (i + 2 < size ? data[i + 2] : 0);
    *out += Base64Digits[v >> 18 & 63];
    *out += Base64Digits[v >> 12 & 63];
    *out += i + 1 < size ? Base64Digits[v >> 6 & 63] : '=';
    *out += i + 2 < size ? Base64Digits[v & 63] : '=';
  }
}

void AppendHex(uint8_t value, std::string* out) {
  const char digits[] = "0123456789abcdef";
  *out += digits[value >> 4];
  *out += digits[value & 15];
}

int ObjectCount(const KissConfiguration& configuration) {
  int count = 0;
  for (const KissCelLine& cel : configuration.cels) count = std::max(count, cel.object + 1);
  return count;
}

// A cel the page draws: palette indices of 4 or 8 bits.
const KissCel* DrawnCel(const KissSet& set, size_t line) {
  const KissCel* cel = LineCel(set, line);
  return cel != nullptr && cel->bits != 32 ? cel : nullptr;
}

// The set's data as the script reads it. Each distinct palette file and
// each distinct cel file is held once, whatever the number of lines naming
// it; the first "%" line's palette is the first (the background's), empty
// when it did not open.
std::string PageData(const KissSet& set) {
  const KissConfiguration& configuration = set.configuration;
  std::map<int, size_t> paletteAt;  // file -> index in the page
  std::vector<const KissPalette*> palettes;
  if (LinePalette(set, 0) == nullptr) palettes.push_back(nullptr);
  for (size_t p = 0; p < set.paletteFiles.size(); ++p) {
    const int file = set.paletteFiles[p];
    if (file >= 0 && paletteAt.emplace(file, palettes.size()).second)
      palettes.push_back(&set.files[file].palette);
  }
  std::string data = "{\"palettes\":[";
  for (size_t p = 0; p < palettes.size(); ++p) {
    data += p > 0 ? ",[" : "[";
    const KissPalette* palette = palettes[p];
    if (palette == nullptr) {
      data += "\"\"]";
      continue;
    }
    for (int group = 0; group < palette->groups; ++group) {
      data += group > 0 ? ",\"" : "\"";
      const size_t first = static_cast<size_t>(group) * palette->colors * 3;
      for (size_t i = 0; i < static_cast<size_t>(palette->colors) * 3; ++i)
        AppendHex(palette->rgb[first + i], &data);
      data += "\"";
    }
    data += "]";
  }
  data += "],\"cels\":[";
  std::string pixels = "],\"pixels\":[";
  std::map<int, size_t> held;  // file -> index of its pixels
  bool first = true;
  for (size_t i = 0; i < configuration.cels.size(); ++i) {
    const KissCel* cel = DrawnCel(set, i);
    if (cel == nullptr) continue;
    const KissCelLine& line = configuration.cels[i];
    const int file = set.celFiles[i];
    auto found = held.find(file);
    if (found == held.end()) {
      const size_t index = held.size();
      pixels += index > 0 ? ",\n\"" : "\"";
      const std::string stored = CelPixelBytes(set.files[file].bytes, *cel);
      AppendBase64(reinterpret_cast<const uint8_t*>(stored.data()), stored.size(), &pixels);
      pixels += "\"";
      found = held.emplace(file, index).first;
    }
    data += first ? "[" : ",\n[";
    first = false;
    const int palette = static_cast<int>(paletteAt.at(set.paletteFiles[line.palette]));
    for (int value : {line.object, palette, cel->xOffset, cel->yOffset, cel->width, cel->height,
                      cel->bits, static_cast<int>(line.sets)})
      data += std::to_string(value) + ",";
    data += std::to_string(found->second) + "]";
  }
  data += pixels;
  data += "],\"fix\":[";
  std::vector<int> fix(ObjectCount(configuration), 0);
  for (const KissCelLine& line : configuration.cels)
    fix[line.object] = std::max(fix[line.object], line.fix);
  for (size_t o = 0; o < fix.size(); ++o) data += (o > 0 ? "," : "") + std::to_string(fix[o]);
  data += "],\"sets\":[";
  const auto points = StartingPoints(set);
  for (size_t s = 0; s < points.size(); ++s) {
    const int group = s < configuration.sets.size() ? configuration.sets[s].group : 0;
    data += (s > 0 ? ",{\"group\":" : "{\"group\":") + std::to_string(group) + ",\"at\":[";
    for (size_t o = 0; o < points[s].size(); ++o)
      data += (o > 0 ? ",[" : "[") + std::to_string(points[s][o].first) + "," +
              std::to_string(points[s][o].second) + "]";
    data += "]}";
  }
  data += "]}";
  return data;
}

// The text as valid UTF-8: as it is when it is, else as CP932 (a set's
// name from a Japanese disk), else with each stray byte as U+FFFD.
std::string ValidUtf8(const std::string& text) {
  bool valid = true;
  for (size_t i = 0; i < text.size() && valid;) {
    const size_t length = Utf8Length(static_cast<unsigned char>(text[i]));
    valid = length > 0 && i + length <= text.size();
    for (size_t k = 1; valid && k < length; ++k)
      valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    i += length;
  }
  if (valid) return text;
  std::string converted;
  if (Cp932ToUtf8(text, converted)) return converted;
  std::string replaced;
  for (size_t i = 0; i < text.size();) {
    const size_t length = Utf8Length(static_cast<unsigned char>(text[i]));
    bool whole = length > 0 && i + length <= text.size();
    for (size_t k = 1; whole && k < length; ++k)
      whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (whole) {
      replaced.append(text, i, length);
      i += length;
    } else {
      replaced += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return replaced;
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '@':  // never taken for one of the template's marks
        out += "&#64;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The border colour: the "[" index of palette 0's first group, as hex.
std::string BorderColour(const KissSet& set) {
  std::string hex;
  const KissPalette* palette = nullptr;
  for (size_t p = 0; p < set.paletteFiles.size() && palette == nullptr; ++p)
    palette = LinePalette(set, p);
  const int index = set.configuration.border;
  if (palette == nullptr || index >= palette->colors) return "000000";
  for (int i = 0; i < 3; ++i) AppendHex(palette->rgb[index * 3 + i], &hex);
  return hex;
}

void Fill(std::string* page, const std::string& name, const std::string& value) {
  const std::string mark = "@" + name + "@";
  const size_t at = page->find(mark);
  if (at != std::string::npos) page->replace(at, mark.size(), value);
}

}  // namespace

std::vector<std::vector<std::pair<int, int>>> StartingPoints(const KissSet& set) {
  const KissConfiguration& c = set.configuration;
  const size_t objects = ObjectCount(c);
  // Each object's extent right of and below its point.
  std::vector<std::pair<int, int>> extent(objects, {0, 0});
  for (size_t i = 0; i < c.cels.size(); ++i) {
    const KissCel* cel = DrawnCel(set, i);
    if (cel == nullptr) continue;
    auto& [right, bottom] = extent[c.cels[i].object];
    right = std::max(right, cel->xOffset + cel->width);
    bottom = std::max(bottom, cel->yOffset + cel->height);
  }
  std::vector<std::vector<std::pair<int, int>>> points(KissSetCount);
  for (size_t s = 0; s < points.size(); ++s) {
    points[s].assign(objects, {0, 0});
    if (s >= c.sets.size()) continue;
    for (size_t o = 0; o < objects && o < c.sets[s].points.size(); ++o) {
      const KissPlaces::Point& p = c.sets[s].points[o];
      if (!p.given) continue;
      const int x = std::min(p.x, c.width - extent[o].first);
      const int y = std::min(p.y, c.height - extent[o].second);
      points[s][o] = {std::max(x, 0), std::max(y, 0)};
    }
  }
  return points;
}

std::string PageHtml(const KissSet& set, const std::string& title) {
  std::string page = PageTemplate;
  // The data goes in last: nothing in it is taken for a mark.
  Fill(&page, "LANG", InterfaceLanguage() == Language::English ? "en" : "ja");
  Fill(&page, "TITLE", Escaped(ValidUtf8(title)));
  Fill(&page, "BORDER", BorderColour(set));
  Fill(&page, "NOTE",
       set.configuration.extensions
           ? "<div id=\"note\">" + Escaped(Said(TEXT_PAGE_EXTENSIONS)) + "</div>"
           : "");
  Fill(&page, "SETS", Escaped(Said(TEXT_PAGE_SETS)));
  Fill(&page, "RESET", Escaped(Said(TEXT_PAGE_RESET)));
  Fill(&page, "FIT", Escaped(Said(TEXT_PAGE_FIT)));
  Fill(&page, "W", std::to_string(set.configuration.width));
  Fill(&page, "H", std::to_string(set.configuration.height));
  Fill(&page, "DATA", PageData(set));
  return page;
}

int WritePageStream(HSTREAM stream, const std::string& html) {
  if (stream == 0) return 0;
  int written = StreamWrite(html.data(), 1, html.size(), stream) == html.size();
  if (StreamClose(stream) != 0) written = 0;
  return written;
}
