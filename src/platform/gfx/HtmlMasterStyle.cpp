// The default look of every HTML page: which elements are blocks, list items,
// table parts or hidden, the margins and fonts of headings and paragraphs,
// and the presentational attributes (border, cellpadding, align) as rules.

#include "platform/gfx/HtmlPage.h"

namespace sarvo::gfx {

// Returns a string literal, so the pointer stays valid for the whole run and must not be freed.
// SharedContext parses the text once for each thread and every page loaded there starts from the
// result. Lengths in em follow the element's own font size, which matters for headings: with the
// default of 16 pixels, h1 gets 2em = 32 pixels, and its margin of 0.67em is then 0.67 * 32 =
// 21.44 pixels, not 0.67 * 16.
const char* HtmlPage::MasterStyleSheet()
{
    // Order matters between rules of equal weight, where the later one wins: table[border="0"] has
    // to follow table[border] to take the frame away again, and input[type="checkbox"] needs its
    // attribute to outweigh the general input size. Deeper selectors win by weight instead, so a
    // list at the third level matches both "ul ul" and "ul ul ul" and gets squares. Everything
    // between the delimiters is style sheet text, so a note placed inside must be written as a CSS
    // comment; a C++ one would be handed to the parser as part of a rule.
    return R"css(
html { display: block; color: black; }
head, script, style, title, meta, link, base, template, datalist, param, area, map,
noembed, noframes, [hidden] { display: none; }
body { display: block; margin: 8px; }

address, article, aside, blockquote, center, details, dialog, dd, div, dl, dt, fieldset,
figcaption, figure, footer, form, header, hgroup, hr, legend, listing, main, menu, nav,
ol, p, plaintext, pre, section, summary, ul, xmp, h1, h2, h3, h4, h5, h6, frameset, frame { display: block; }


p, dl, multicol { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin: 1em 40px; }
address, cite, dfn, em, i, var { font-style: italic; }
center { text-align: center; }
dd { margin-left: 40px; }
fieldset { margin: 0 2px; padding: 0.35em 0.75em 0.625em; border: 2px groove #c0c0c0; }
legend { padding: 0 2px; }

h1 { font-size: 2em; margin: 0.67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: 0.83em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: 1em 0; font-weight: bold; }
h4 { font-size: 1em; margin: 1.33em 0; font-weight: bold; }
h5 { font-size: 0.83em; margin: 1.67em 0; font-weight: bold; }
h6 { font-size: 0.67em; margin: 2.33em 0; font-weight: bold; }

b, strong, th { font-weight: bold; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
big { font-size: larger; }
small { font-size: smaller; }
sub { vertical-align: sub; font-size: smaller; }
sup { vertical-align: super; font-size: smaller; }
nobr { white-space: nowrap; }
mark { background-color: yellow; color: black; }
abbr[title], acronym[title] { text-decoration: underline; }

pre, listing, xmp, plaintext { white-space: pre; margin: 1em 0; }
pre, code, kbd, samp, tt, listing, xmp, plaintext { font-family: monospace; }
textarea { white-space: pre-wrap; }

a:link, a:visited { color: #0000ee; text-decoration: underline; cursor: pointer; }
a[href] { cursor: pointer; }

ul, menu, dir { list-style-type: disc; margin: 1em 0; padding-left: 40px; }
ol { list-style-type: decimal; margin: 1em 0; padding-left: 40px; }
li { display: list-item; }
ul ul, ol ul, menu ul, ul menu { list-style-type: circle; }
ul ul ul, ul ol ul, ol ul ul, ol ol ul { list-style-type: square; }
ul ul, ul ol, ol ol, ol ul { margin-top: 0; margin-bottom: 0; }
ol[type="a"] { list-style-type: lower-alpha; }
ol[type="A"] { list-style-type: upper-alpha; }
ol[type="i"] { list-style-type: lower-roman; }
ol[type="I"] { list-style-type: upper-roman; }

hr { border: 1px inset #808080; margin: 0.5em auto; color: gray; }

img { display: inline-block; }
img[align="left"] { float: left; }
img[align="right"] { float: right; }

table { display: table; border-collapse: separate; border-spacing: 2px; border-color: gray; }
caption { display: table-caption; text-align: center; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
colgroup { display: table-column-group; }
col { display: table-column; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { text-align: center; }
td[align="center"], th[align="center"], tr[align="center"] td { text-align: center; }
td[align="right"], th[align="right"], tr[align="right"] td { text-align: right; }
td[valign="top"], tr[valign="top"] td { vertical-align: top; }
td[valign="bottom"], tr[valign="bottom"] td { vertical-align: bottom; }
td[nowrap], th[nowrap] { white-space: nowrap; }
table[align="center"] { margin-left: auto; margin-right: auto; }
table[align="left"] { float: left; }
table[align="right"] { float: right; }

table[border] { border-style: outset; border-width: 1px; }
table[border] td, table[border] th { border: 1px inset gray; }
table[border="0"] { border-style: none; }
table[border="0"] td, table[border="0"] th { border-style: none; }
table[cellpadding="0"] td, table[cellpadding="0"] th { padding: 0; }
table[cellspacing="0"] { border-spacing: 0; }

input, button, select, textarea { display: inline-block; border: 1px solid #767676;
  background-color: white; color: black; font-size: 13px; padding: 1px 2px; }
button, input[type="submit"], input[type="button"], input[type="reset"] { background-color: #efefef;
  padding: 1px 6px; }
input[type="hidden"] { display: none; }
input { width: 150px; height: 18px; }
input[type="checkbox"], input[type="radio"] { width: 13px; height: 13px; padding: 0; }
textarea { width: 180px; height: 36px; }
select { height: 20px; }
option, optgroup { display: none; }

br { display: block; }
)css";
}

}  // namespace sarvo::gfx
