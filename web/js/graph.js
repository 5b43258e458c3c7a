// The annual graph as SVG in the window's twips: the frame of Picture1,
// the dots, value labels and today marker, every place, size and colour
// from the core (the binding's facts: graph/frame.h, graph/dots.h,
// stations/colors.h; the dots from graph/dots.h, the marker from
// graph/today_marker.h).
(function (global) {
  "use strict";
  const Minasera = (global.Minasera = global.Minasera || {});
  const NS = "http://www.w3.org/2000/svg";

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

  // layout: the binding's facts.graph; colors: its facts.colors.
  function create(svg, layout, colors) {
    const doc = svg.ownerDocument;
    const line = layout.twipsPerPixel;
    const curveColors = {
      sunrise: { dot: colors.sunriseDot, text: colors.sunrise },
      sunset: { dot: colors.sunsetDot, text: colors.sunset },
    };
    svg.setAttribute("viewBox", `0 0 ${layout.width} ${layout.height}`);
    svg.setAttribute("width", Math.round(layout.width / layout.twipsPerPixel));
    svg.setAttribute("height", Math.round(layout.height / layout.twipsPerPixel));
    svg.style.setProperty("--label-size", layout.labelSize + "px");
    const frame = el(doc, "g", { class: "frame" });
    for (const y of layout.hourY) {
      frame.appendChild(el(doc, "line", {
        x1: layout.hourLineLeft, y1: y, x2: layout.hourLineRight, y2: y,
        stroke: colors.graphLine, "stroke-width": line, "stroke-dasharray": `${line} ${2 * line}`,
      }));
    }
    for (let k = 0; k < layout.monthLines; ++k) {
      const x = layout.plotLeft + layout.monthField * k;
      frame.appendChild(el(doc, "line", {
        x1: x, y1: layout.monthLineTop, x2: x, y2: layout.monthLineBottom, stroke: colors.graphLine,
        "stroke-width": line,
      }));
    }
    for (let i = 0; i < layout.scaleY.length; ++i) {
      const text = { "dominant-baseline": "text-before-edge", class: "scale" };
      frame.appendChild(el(doc, "text", Object.assign({ x: layout.sunriseScaleX, y: layout.scaleY[i],
        fill: curveColors.sunrise.text }, text), layout.sunriseScale[i]));
      frame.appendChild(el(doc, "text", Object.assign({ x: layout.sunsetScaleX, y: layout.scaleY[i],
        fill: curveColors.sunset.text }, text), layout.sunsetScale[i]));
    }
    for (let m = 0; m < layout.monthAbbrev.length; ++m) {
      frame.appendChild(el(doc, "text", { x: layout.monthNameX[m], y: layout.monthNameY,
        fill: colors.graphLine, "dominant-baseline": "text-before-edge", class: "month" },
      layout.monthAbbrev[m]));
    }
    const dots = {
      sunrise: el(doc, "path", { class: "dots sunrise", fill: curveColors.sunrise.dot, d: "" }),
      sunset: el(doc, "path", { class: "dots sunset", fill: curveColors.sunset.dot, d: "" }),
    };
    const marker = el(doc, "line", { class: "marker", y1: layout.markerTop, y2: layout.markerBottom,
      stroke: colors.todayMarker, "stroke-width": line, visibility: "hidden" });
    const labels = el(doc, "g", { class: "value-labels" });
    // The dots lie under the lines, which are controls over the drawing.
    svg.appendChild(dots.sunrise);
    svg.appendChild(dots.sunset);
    svg.appendChild(frame);
    svg.appendChild(marker);
    svg.appendChild(labels);
    // A tap (or a click) on a value label shows its date beside it, where
    // no tooltip shows; another hides it. The narrow layout and screens
    // without a pointer that hovers show the dates all the time.
    svg.addEventListener("click", (event) => {
      const label = event.target.closest && event.target.closest(".value-label");
      if (label) {
        label.classList.toggle("dated");
      }
    });
    return { svg, dots, marker, labels, layout, colors: curveColors, labelBack: colors.plainBack };
  }

  // The date beside its label, on the side towards the drawing's middle,
  // where it has room also when a narrow layout grows it with its label.
  function labelDate(graph, label, curve) {
    const doc = graph.svg.ownerDocument;
    const { valueLabelWidth: w, valueLabelHeight: h, labelSize, width } = graph.layout;
    const gap = labelSize / 3;
    const after = label.left + w / 2 < width / 2;
    return el(doc, "text", { class: "value-date", x: after ? label.left + w + gap : label.left - gap,
      y: label.top + h / 2, "text-anchor": after ? "start" : "end", "dominant-baseline": "central",
      fill: graph.colors[curve].text }, label.date);
  }

  // A dot is a square centred on its place.
  function dotPath(flat, size) {
    const parts = new Array(flat.length / 2);
    for (let i = 0; i < flat.length; i += 2) {
      parts[i / 2] = "M" + (flat[i] - size / 2) + " " + (flat[i + 1] - size / 2) +
        `h${size}v${size}h-${size}z`;
    }
    return parts.join("");
  }

  function valueLabel(graph, label, curve, which) {
    const doc = graph.svg.ownerDocument;
    const w = graph.layout.valueLabelWidth;
    const h = graph.layout.valueLabelHeight;
    const g = el(doc, "g", { class: "value-label " + curve + " " + which });
    // Where a narrow layout grows the label, it grows round the label's
    // middle.
    g.style.transformOrigin = `${label.left + w / 2}px ${label.top + h / 2}px`;
    g.appendChild(el(doc, "title", {}, label.tooltip));
    g.appendChild(el(doc, "rect", { x: label.left, y: label.top, width: w, height: h,
      fill: graph.labelBack }));
    g.appendChild(el(doc, "text", { x: label.left + w / 2, y: label.top + h / 2, "text-anchor": "middle",
      "dominant-baseline": "central", fill: graph.colors[curve].text }, label.caption));
    g.appendChild(labelDate(graph, label, curve));
    return g;
  }

  // graphData: the binding's {sunrise, sunset} or null to clear.
  function draw(graph, graphData) {
    graph.labels.replaceChildren();
    for (const curve of ["sunrise", "sunset"]) {
      const c = graphData ? graphData[curve] : null;
      graph.dots[curve].setAttribute("d", c ? dotPath(c.dots, graph.layout.dot) : "");
      if (!c) {
        continue;
      }
      for (const which of ["latest", "earliest"]) {
        if (c[which]) {
          graph.labels.appendChild(valueLabel(graph, c[which], curve, which));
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
