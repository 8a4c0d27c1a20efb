import { m } from 'motion/react';
import { labelPoint, polar, radarPoint, RADAR_CENTER, RADAR_RADIUS, spokeAngle } from './radar';

export interface RadarEntry {
  label: string;
  value: number;
}

const RINGS = [0.2, 0.4, 0.6, 0.8, 1];

export function RadarChart({ data, themeColor }: { data: readonly RadarEntry[]; themeColor: string }) {
  const count = data.length;
  const points = data.map((entry, index) => radarPoint(index, count, entry.value));
  return (
    <svg
      viewBox="0 0 200 200"
      width="100%"
      height="100%"
      className="max-h-72 overflow-visible"
      role="img"
      aria-label="Radar de personalidad"
    >
      {RINGS.map((ring) => (
        <circle
          key={ring}
          cx={RADAR_CENTER}
          cy={RADAR_CENTER}
          r={RADAR_RADIUS * ring}
          fill="none"
          stroke="#ffffff"
          strokeOpacity={0.06}
        />
      ))}
      {data.map((_, index) => {
        const end = polar(spokeAngle(index, count), RADAR_RADIUS);
        return (
          <line
            key={index}
            x1={RADAR_CENTER}
            y1={RADAR_CENTER}
            x2={end.x}
            y2={end.y}
            stroke="#ffffff"
            strokeOpacity={0.06}
          />
        );
      })}
      <m.polygon
        data-testid="radar-shape"
        points={points.map((point) => `${point.x},${point.y}`).join(' ')}
        fill={`${themeColor}20`}
        stroke={themeColor}
        strokeWidth={2}
        strokeLinejoin="round"
        initial={{ scale: 0 }}
        animate={{ scale: 1 }}
        style={{ transformOrigin: `${RADAR_CENTER}px ${RADAR_CENTER}px` }}
      />
      {data.map((entry, index) => {
        const at = labelPoint(index, count);
        return (
          <text
            key={index}
            x={at.x}
            y={at.y}
            textAnchor="middle"
            dominantBaseline="middle"
            fontSize={8}
            fontWeight={700}
            fill="#94a3b8"
            style={{ textTransform: 'uppercase' }}
          >
            {entry.label}
          </text>
        );
      })}
    </svg>
  );
}
