# Sourced by scripts/run.sh (--whole-pane) and bench/pane.sh: a suite home that shows the whole
# pane. Every remote switch is on; a personal sample account is signed in; the AI functions,
# the promotion banner's and the membership's configuration are samples whose pictures a
# server on the loopback interface serves from a folder of its own. Expects $build.

# whole_pane_start_server SITE: serves SITE on 127.0.0.1 at a free port, in the background;
# sets whole_pane_server (its pid) and whole_pane_base (http://127.0.0.1:PORT).
whole_pane_start_server() {
  local site="$1" portfile="$1.port"
  rm -f "$portfile"
  python3 - "$site" "$portfile" <<'PY' &
import functools, http.server, os, sys

class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

# A client that hangs up in the middle of a picture (its pane was closed) is not reported.
class QuietServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        pass

server = QuietServer(("127.0.0.1", 0), functools.partial(Quiet, directory=sys.argv[1]))
with open(sys.argv[2] + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
os.replace(sys.argv[2] + ".tmp", sys.argv[2])
server.serve_forever()
PY
  whole_pane_server=$!
  local i
  for ((i = 0; i < 100; ++i)); do
    [ -s "$portfile" ] && break
    kill -0 "$whole_pane_server" 2>/dev/null || return 1
    sleep 0.1
  done
  [ -s "$portfile" ] || return 1
  whole_pane_base="http://127.0.0.1:$(cat "$portfile")"
}

whole_pane_stop_server() {
  if [ -n "${whole_pane_server:-}" ]; then
    kill "$whole_pane_server" 2>/dev/null || true
    wait "$whole_pane_server" 2>/dev/null || true
    whole_pane_server=""
  fi
}

# An SVG picture: whole_pane_picture FILE WIDTH HEIGHT BODY.
whole_pane_picture() {
  printf '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">%s</svg>\n' \
    "$2" "$3" "$2" "$3" "$4" >"$1"
}

# whole_pane_site SITE: the pictures and the cloud-space thresholds that the server hands out.
whole_pane_site() {
  local site="$1" p="$1/pictures"
  rm -rf "$site" && mkdir -p "$p" "$site/banner/v1"
  local text='font-family="sans-serif" font-weight="bold"'
  whole_pane_picture "$p/banner.svg" 420 30 \
    "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#FF8A00\"/><stop offset=\"1\" stop-color=\"#FF3D6E\"/></linearGradient></defs><rect width=\"420\" height=\"30\" fill=\"url(#g)\"/><text x=\"16\" y=\"20\" $text font-size=\"13\" fill=\"#fff\">Membership: 1 TB of cloud space, this week only</text>"
  whole_pane_picture "$p/halo.svg" 48 48 \
    '<circle cx="24" cy="24" r="22.5" fill="none" stroke="#F2B33D" stroke-width="3"/>'
  whole_pane_picture "$p/badge.svg" 24 24 \
    '<circle cx="12" cy="12" r="11" fill="#F2B33D" stroke="#fff" stroke-width="2"/><path d="M6 15l1.5-7 3 3L12 6l1.5 5 3-3L18 15z" fill="#fff"/>'
  local state colour
  for state in normal:#F2B33D hover:#F5C15E click:#D99A24; do
    colour="${state#*:}"
    whole_pane_picture "$p/vip_${state%%:*}.svg" 64 24 \
      "<rect width=\"64\" height=\"24\" rx=\"12\" fill=\"$colour\"/><text x=\"32\" y=\"16\" $text font-size=\"11\" fill=\"#fff\" text-anchor=\"middle\">VIP</text>"
    whole_pane_picture "$p/ad_${state%%:*}.svg" 96 30 \
      "<rect width=\"96\" height=\"30\" rx=\"15\" fill=\"$colour\"/><text x=\"48\" y=\"19\" $text font-size=\"12\" fill=\"#fff\" text-anchor=\"middle\">Renew</text>"
  done
  whole_pane_picture "$p/card.svg" 276 150 \
    '<defs><linearGradient id="c" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#FFF4DC"/><stop offset="1" stop-color="#FFE2A8"/></linearGradient></defs><rect width="276" height="150" fill="url(#c)"/>'
  whole_pane_picture "$p/identity.svg" 56 24 \
    "<rect width=\"56\" height=\"24\" rx=\"6\" fill=\"#3D2B12\"/><text x=\"28\" y=\"16\" $text font-size=\"11\" fill=\"#F2B33D\" text-anchor=\"middle\">SVIP</text>"
  whole_pane_picture "$p/privileges.svg" 244 48 \
    "<rect width=\"244\" height=\"48\" rx=\"8\" fill=\"#fff\" fill-opacity=\"0.7\"/><text x=\"16\" y=\"29\" $text font-size=\"12\" fill=\"#3D2B12\">1 TB cloud · AI tools · no ads</text>"
  cat >"$site/banner/v1/config" <<'JSON'
{"result": "ok", "data": {"data": [{"threshold_a": "300MB", "threshold_c": "1KB"}]}}
JSON
}

# whole_pane_home HOME BASE: the suite home for the pane, with pictures from BASE.
whole_pane_home() {
  local home="$1" base="$2/pictures"
  rm -rf "$home" && mkdir -p "$home/settings" "$home/fpc/60" "$home/corvel"
  cat >"$home/settings/remote.ini" <<'INI'
[ArcPaneMode]
showLogin=true
showCorvelBanner=true

[PreviewMode]
IsUseAIPPTtab=true
INI
  printf '[domains]\npersonalact=%s\n' "$2" >"$home/settings/domains.ini"
  printf '[usercenter]\n10086\\usedSize=3758096384\n10086\\totalSize=5368709120\n' \
    >"$home/settings/cloud.ini"
  # The AI functions: the suite's entry, and the plug-in setting that the host keeps of it
  # (a quoted INI value).
  local ai='[{"aiSplitFunc": ['
  ai+='{"funcName": "AI summary", "url": "https://ai.example.com/summary", "iconName": "ai_summary"}, '
  ai+='{"funcName": "AI translation", "url": "https://ai.example.com/translate", "iconName": "ai_translate"}, '
  ai+='{"funcName": "AI writing", "url": "https://ai.example.com/write", "iconName": "ai_write"}], '
  ai+='"toviFunc": [{"funcName": "Polish the text", "funcKey": "polish"}], '
  ai+='"pdfFunc": [{"funcName": "Summarize the PDF", "funcKey": "pdf_summary"}]}]'
  printf '%s\n' "$ai" >"$home/fpc/60/72387"
  printf '[arcpane]\naifuncconfig="%s"\n' "${ai//\"/\\\"}" >"$home/settings/plugins.ini"
  whole_pane_picture "$home/avatar.svg" 80 80 \
    '<circle cx="40" cy="40" r="40" fill="#5B8DEF"/><text x="40" y="52" font-family="sans-serif" font-size="34" font-weight="bold" fill="#fff" text-anchor="middle">AS</text>'
  ARCPANE_HOME="$home" "$build/tools/account/arcpane-account" add sample nickname="Alex Sample" \
    userid=10086 avatar="$home/avatar.svg" type=1 loggedin=true >/dev/null
  cat >"$home/corvel/AUTOYPCYLYMTST2830.json" <<JSON
{"items": [{"mk_key": "sample_banner", "xdays_not_show": 0, "max_show": 1000000,
  "rawDataItem": {"config": {"material": [{"id": 1}]}},
  "arcpane": {"show": 1, "close_color": "black", "picture": "$base/banner.svg",
              "btn_jump_type": "link", "link": "https://example.com/membership"}}]}
JSON
  cat >"$home/corvel/FGWYOEZBZF4247.json" <<JSON
{"items": [{"mk_key": "sample_membership", "mian_card": {
  "sub_material_head_circle": {"syn_head_circle": "$base/halo.svg"},
  "badge": {"sub_material_icon": {"syn_icon_light_normal": "$base/badge.svg"}},
  "syn_main_button": {"mode": "goto_h5", "url": "https://example.com/membership",
    "sub_material_button": {"syn_button_light_click": "$base/vip_click.svg",
      "syn_button_light_hover": "$base/vip_hover.svg",
      "syn_button_light_normal": "$base/vip_normal.svg"}},
  "text_link": {"normalText": "Upgrade for *1 TB of space", "color": "rgba(13,13,13,0.9)",
    "mode": "goto_h5", "url": "https://example.com/membership"},
  "identity_panel": {
    "userinfopanel": {
      "sub_material_head_circle": {"syn_head_circle": "$base/halo.svg"},
      "sub_material_badge": {"syn_icon_light_normal": "$base/badge.svg"},
      "avatar_url": {"avatar_url_mode": "link", "link": "https://example.com/membership"}},
    "privilegepanel": {
      "sub_material_background": {"identity_name_background": {"background1": "$base/card.svg"}},
      "identity_name": {"identity_name_mode": {"mode": "link", "link": "https://example.com/me"},
        "sub_material_user_identity_type": {"user_identity_type": {
          "user_identify_type1": "$base/identity.svg"}}},
      "expire": "Member until 2027-12-31", "expire_color": "rgba(61,43,18,0.8)",
      "vip_privilege": {"vip_privilege_url": {"vip_privilege_mode": "link",
          "link": "https://example.com/privileges"},
        "sub_material_privilege_pic": {"vip_privilege_pic": {"vip_privilege_pic": "$base/privileges.svg"}}},
      "ad_text_url": {"ad_text_url_mode": "link", "link": "https://example.com/renew"},
      "ad_text": "Renew now and save 30%", "ad_text_color": "rgba(61,43,18,1)",
      "ad_button": {"ad_button_url": {"ad_button_url_mode": "link", "link": "https://example.com/renew"},
        "sub_material_ad_button_pic": {"ad_button": {"ad_button_pic_click": "$base/ad_click.svg",
          "ad_button_pic_hover": "$base/ad_hover.svg", "ad_button_pic_normal": "$base/ad_normal.svg"}}}}}}}]}
JSON
}

# whole_pane_ready HOME SECONDS: waits until the banner and the membership badge have been
# shown (their show reports in the operations log); 1 after SECONDS.
whole_pane_ready() {
  local log="$1/logs/corvel.jsonl" deadline=$((SECONDS + $2))
  while [ "$SECONDS" -lt "$deadline" ]; do
    if grep -q '"kind":"show".*"position":"AUTOYPCYLYMTST2830"' "$log" 2>/dev/null &&
      grep -q '"kind":"show".*"location":"avatar"' "$log" 2>/dev/null; then
      return 0
    fi
    sleep 0.1
  done
  return 1
}
