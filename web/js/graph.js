// The annual graph as SVG in the window's twips (viewBox 14295 x 7220):
// the frame of Picture1 as graph/annual_graph.cpp lays it out, and the dots,
// value labels and today marker the core computes (graph/dots.h,
// graph/today_marker.h).
(function (global) {
  "use strict";
  const Minasera = (global.Minasera = global.Minasera || {});
  const NS = "http://www.w3.org/2000/svg";

  // Picture1's fixed lines and scale labels (graph/annual_graph.cpp).
  const kHourY = [6645, 5445, 4245, 3045, 1845, 645];
  const kHourLineLeft = 540;
  const kHourLineRight = 13740;
  const kMonthLineTop = 645;
  const kMonthLineBottom = 6645;
  const kPlotLeft = 660;
  const kMonthField = 1080;
  const kLineColor = "#404040";
  const kMarkerTop = 675;
  const kMarkerBottom = 6630;
  const kMarkerColor = "#00ff00";
  const kScaleY = [6540, 5340, 4140, 2940, 1740, 540];
  const kSunriseScaleX = 225;
  const kSunsetScaleX = 13830;
  const kMonthNameY = 6840;
  const kMonthNameX = [990, 2100, 3150, 4230, 5325, 6420, 7500, 8565, 9660, 10725, 11805, 12885];
  const kMonthAbbrev = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"];
  const kValueLabelWidth = 600;
  const kValueLabelHeight = 195;
  // A dot is 2 x 2 screen pixels whose lower right one is the pixel of the
  // dot's place (PSet with DrawWidth 2): 30 twips at 15 twips a pixel.
  const kDot = 30;
  // RGB(190, 0, 0) and RGB(0, 0, 190) for the dots, the texts' red and
  // blue for the scales and value labels.
  const kColors = {
    sunrise: { dot: "#be0000", text: "#c00000" },
    sunset: { dot: "#0000be", text: "#0000c0" },
  };

  function el(doc, name, attrs, text) {
    const e = doc.createElementNS(NS, name);
    for (const k in attrs) {
      e.setAttribute(k, attrs[k]);
    }
    if (text !== undefined) {
      e.textContent = text;
    }
    return e;
  }

  function create(svg) {
    const doc = svg.ownerDocument;
    const frame = el(doc, "g", { class: "frame" });
    for (const y of kHourY) {
      frame.appendChild(el(doc, "line", {
        x1: kHourLineLeft, y1: y, x2: kHourLineRight, y2: y,
        stroke: kLineColor, "stroke-width": 15, "stroke-dasharray": "15 30",
      }));
    }
    for (let k = 0; k <= 12; ++k) {
      const x = kPlotLeft + kMonthField * k;
      frame.appendChild(el(doc, "line", {
        x1: x, y1: kMonthLineTop, x2: x, y2: kMonthLineBottom, stroke: kLineColor, "stroke-width": 15,
      }));
    }
    for (let i = 0; i < 6; ++i) {
      const text = { "dominant-baseline": "text-before-edge", class: "scale" };
      frame.appendChild(el(doc, "text", Object.assign({ x: kSunriseScaleX, y: kScaleY[i],
        fill: kColors.sunrise.text }, text), String(3 + i).padStart(2, "0")));
      frame.appendChild(el(doc, "text", Object.assign({ x: kSunsetScaleX, y: kScaleY[i],
        fill: kColors.sunset.text }, text), String(15 + i)));
    }
    for (let m = 0; m < 12; ++m) {
      frame.appendChild(el(doc, "text", { x: kMonthNameX[m], y: kMonthNameY, fill: kLineColor,
        "dominant-baseline": "text-before-edge", class: "month" }, kMonthAbbrev[m]));
    }
    const dots = {
      sunrise: el(doc, "path", { class: "dots sunrise", fill: kColors.sunrise.dot, d: "" }),
      sunset: el(doc, "path", { class: "dots sunset", fill: kColors.sunset.dot, d: "" }),
    };
    const marker = el(doc, "line", { class: "marker", y1: kMarkerTop, y2: kMarkerBottom,
      stroke: kMarkerColor, "stroke-width": 15, visibility: "hidden" });
    const labels = el(doc, "g", { class: "value-labels" });
    // The dots lie under the lines, which are controls over the drawing.
    svg.appendChild(dots.sunrise);
    svg.appendChild(dots.sunset);
    svg.appendChild(frame);
    svg.appendChild(marker);
    svg.appendChild(labels);
    return { svg, dots, marker, labels };
  }

  function dotPath(flat) {
    const parts = new Array(flat.length / 2);
    for (let i = 0; i < flat.length; i += 2) {
      parts[i / 2] = "M" + (flat[i] - kDot / 2) + " " + (flat[i + 1] - kDot / 2) + "h30v30h-30z";
    }
    return parts.join("");
  }

  function valueLabel(doc, label, curve, which) {
    const g = el(doc, "g", { class: "value-label " + curve + " " + which });
    g.appendChild(el(doc, "title", {}, label.tooltip));
    g.appendChild(el(doc, "rect", { x: label.left, y: label.top, width: kValueLabelWidth,
      height: kValueLabelHeight, fill: "#ffffff" }));
    g.appendChild(el(doc, "text", { x: label.left + kValueLabelWidth / 2,
      y: label.top + kValueLabelHeight / 2, "text-anchor": "middle", "dominant-baseline": "central",
      fill: kColors[curve].text }, label.caption));
    return g;
  }

  // graphData: the binding's {sunrise, sunset} or null to clear.
  function draw(graph, graphData) {
    const doc = graph.svg.ownerDocument;
    graph.labels.replaceChildren();
    for (const curve of ["sunrise", "sunset"]) {
      const c = graphData ? graphData[curve] : null;
      graph.dots[curve].setAttribute("d", c ? dotPath(c.dots) : "");
      if (!c) {
        continue;
      }
      for (const which of ["latest", "earliest"]) {
        if (c[which]) {
          graph.labels.appendChild(valueLabel(doc, c[which], curve, which));
        }
      }
    }
  }

  function setMarker(graph, x, visible) {
    if (x != null) {
      graph.marker.setAttribute("x1", x);
      graph.marker.setAttribute("x2", x);
    }
    graph.marker.setAttribute("visibility", visible && x != null ? "visible" : "hidden");
  }

  Minasera.graph = { create, draw, setMarker };
})(window);
